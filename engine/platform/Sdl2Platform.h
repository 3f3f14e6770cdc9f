// The desktop platform: an SDL2 window with a GLES2 context, its events turned into the application's
// input, frames paced at the application's animation interval. Also runs under SDL's offscreen video
// driver, where there is no display.
#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/Sdl2Input.h"
#include "engine/platform/Sdl2Window.h"

namespace engine {

class Sdl2Platform : public Platform {
 public:
  bool open(Application& app, const std::string& title, int width, int height) override;
  const char* name() const override { return "window"; }
  Sdl2Window& window() { return window_; }

 protected:
  bool pumpEvents(Application& app) override;
  void present() override { window_.swap(); }
  bool paced() const override { return true; }

 private:
  void syncSize(Application& app);

  Sdl2Window window_;
  Sdl2Input input_;
};

}  // namespace engine
