// The desktop platform: an SDL2 window with a GLES2 context, its events turned into the application's
// input, frames paced at the application's animation interval. The window can be resized and keeps
// the design's aspect while it is a window (the exact fit would stretch the picture otherwise); full
// screen (F11 by default) covers the screen by the exact fit. Also runs under SDL's offscreen video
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
  void setKeyBindings(KeyBindings bindings) { input_.setKeyBindings(std::move(bindings)); }
  const Sdl2Input& input() const { return input_; }
  void setFullscreen(bool on);

  // The size a window resized from `before` to `now` is given so that it keeps the design's aspect:
  // the side the user changed more stays, the other follows.
  static Sdl2Window::PixelSize keepingAspect(Sdl2Window::PixelSize before, Sdl2Window::PixelSize now, Size design);

 protected:
  bool pumpEvents(Application& app) override;
  void present() override { window_.swap(); }
  bool paced() const override { return true; }

 private:
  void syncSize(Application& app);
  void keepDesignAspect(Application& app);

  Sdl2Window window_;
  Sdl2Input input_;
  Sdl2Window::PixelSize lastWindow_;
};

}  // namespace engine
