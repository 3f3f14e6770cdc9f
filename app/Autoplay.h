// Plays the menus by themselves, for runs with nobody at the menus (make play, headless demos): a second
// after the cover shows it starts the game, and a second after the hub shows it starts the current stage,
// as the taps on their buttons do. The fight is left to the player and the stage script.
#pragma once

#include <cstdio>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace app {

class Autoplay {
 public:
  static constexpr int kWaitFrames = 60;

  // Problems (a hub with no stage to start) go to err.
  explicit Autoplay(std::FILE* err) : err_(err) {}

  // After every frame, with the scene that ran it.
  void afterFrame(engine::Scene* running);

 private:
  std::FILE* err_;
  engine::WeakRef<engine::Scene> scene_;
  int frames_ = 0;
};

}  // namespace app
