// The platform without a display: an EGL surfaceless context drawing into an offscreen screen, no
// events, frames one after another as fast as they run. Headless runs and screenshots use it.
#pragma once

#include "engine/platform/EglHeadlessContext.h"
#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  bool open(Application& app, const std::string& title, int width, int height) override;
  const char* name() const override { return "headless"; }

 protected:
  bool pumpEvents(Application&) override { return true; }
  // Nothing is shown, but the frame's commands are handed to the driver: left queued, a software
  // driver keeps the work of every frame and a long run grows by hundreds of megabytes.
  void present() override;
  bool paced() const override { return false; }

 private:
  EglHeadlessContext context_;
};

}  // namespace engine
