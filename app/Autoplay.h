// Plays the game by itself, for runs with nobody at the controls (make play, headless demos, recordings):
// the menus by tapping their real buttons a second after each screen shows (the cover's start, the main
// menu's way to the stages, a stage of the list when none is chosen yet, and the go button); in a fight the
// autoplayer (FightBot) takes the hero, pressed by touches on the HUD's joystick and buttons while the HUD
// shows them, through the player-control table in a fight without a HUD. Once the fight is decided
// it says so, once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "app/ControlTablePresser.h"
#include "app/FightBot.h"
#include "app/HudTouchPresser.h"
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

  enum class Outcome { Open, Won, Lost };

  // Problems (a hub with no stage to start) go to err, the outcome to out. The fight's input is handed
  // to `record` before it is applied (the replay recorder; the HUD's touches it keeps as it keeps the
  // platform's, at the input step); fights = false leaves the fight to the player
  // or to a replay.
  Autoplay(std::FILE* out, std::FILE* err, bool fights = true,
           std::function<void(const RecordedInput&)> record = nullptr)
      : out_(out), err_(err), fights_(fights), presser_(std::move(record)) {}

  // After every frame, with the scene that ran it and the frame's index.
  void afterFrame(engine::Scene* running, uint64_t frame);

  // At the end of the run: a fight that was reached and not decided says so.
  void finish(uint64_t frames);

  Outcome outcome() const { return outcome_; }
  uint64_t outcomeFrame() const { return outcomeFrame_; }

  // The fight's outcome as it stands: won once the level's key objects have fallen (or the stage's results
  // were asked for) with the hero standing, lost once the hero has fallen.
  static Outcome fightOutcome();

 private:
  void playMenus(engine::Scene* running);
  // One step through the hub's forms; false when there is nothing to tap.
  bool playHub();
  // A tap on the middle of the form's element, as a finger would make it; false without the element.
  static bool tapElement(kx::UIBase* form, const char* element);
  static void tapWorld(float x, float y);
  // A tap on the close button of a won stage's results, when they show.
  void closeResults();

  std::FILE* out_;
  std::FILE* err_;
  bool fights_;
  engine::WeakRef<engine::Scene> scene_;
  int frames_ = 0;
  int hubTaps_ = 0;
  FightBot bot_;
  ControlTablePresser presser_;
  HudTouchPresser touchPresser_;
  bool sawFight_ = false;
  Outcome outcome_ = Outcome::Open;
  uint64_t outcomeFrame_ = 0;
};

}  // namespace app
