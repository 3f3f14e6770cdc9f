// Plays the menus by themselves, for runs with nobody at the menus (make play, headless demos), by
// tapping their real buttons a second after each screen shows: the cover's start, the main menu's way to
// the stages, a stage of the list when none is chosen yet, and the go button. The fight is left to the
// player and the stage script.
#pragma once

#include <cstdio>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace kx {
class UIBase;
}

namespace app {

class Autoplay {
 public:
  static constexpr int kWaitFrames = 60;
  // Taps on the hub that lead nowhere before it gives up and says so.
  static constexpr int kHubTapLimit = 8;

  // Problems (a hub with no stage to start) go to err.
  explicit Autoplay(std::FILE* err) : err_(err) {}

  // After every frame, with the scene that ran it.
  void afterFrame(engine::Scene* running);

 private:
  // One step through the hub's forms; false when there is nothing to tap.
  bool playHub();
  // A tap on the middle of the form's element, as a finger would make it; false without the element.
  static bool tapElement(kx::UIBase* form, const char* element);
  static void tapWorld(float x, float y);

  std::FILE* err_;
  engine::WeakRef<engine::Scene> scene_;
  int frames_ = 0;
  int hubTaps_ = 0;
};

}  // namespace app
