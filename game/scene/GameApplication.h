// The game's application: the start-up sequence when launching has finished, and what happens when the
// game goes to the background and comes back.
#pragma once

#include "engine/core/Application.h"

namespace moq {

class GameApplication : public engine::Application {
 public:
  static constexpr const char* kViewTitle = "Ruckwerk";

  // RGBA 8/8/8/8, depth 24, stencil 8 (the clipping nodes need the stencil).
  void initGLContextAttrs() override;
  // Design size 854 x 480 with exact fit, 60 frames per second, no statistics, the desktop platform bridge
  // unless the platform installed its own, the preload scene first.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop, then lets the run data react.
  void applicationDidEnterBackground() override;
  // Starts the frame loop again, then lets the run data react.
  void applicationWillEnterForeground() override;

 protected:
  // The audio player refills its music stream and mixes once per frame.
  void updateServices(float dt) override;
};

}  // namespace moq
