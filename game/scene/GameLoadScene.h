// The stage load: shown between the menus and a stage, and on the way back. It resets the per-level
// managers and reads one level, one step per frame, under the loading form; the account's stage-load
// progress follows the step counter. Level 0 is the menu level behind the hub; any other is a stage.
//
//   start  banner closed, "start loading" logged, the sound queue off, unused textures dropped, the
//          loading form, progress 0, no script actions left, system variate 14 back to 0
//   0   the stage-local variates      1   the objects      2   the map
//   4   the level's scene file, its stage scripts and its map ("MAP/" + the map's name + ".map")
//   5   the player-control table      20  the run data saved
//   40  the controls built ahead of time let go             100 the banner closed
//
// Once the progress reaches 100 the game moves on, once: to the fight, or to the hub for level 0. A
// level file that is missing or broken stops the load there, with the problem on screen and in the log.
#pragma once

#include <string>

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"

namespace moq {

class GameLoadScene : public kx::CreateT<GameLoadScene, kx::BaseScene> {
 public:
  static constexpr const char* kLoadingForm = "loading";
  static constexpr int kLastStep = 100;
  // The system variate the stage load sets back to 0.
  static constexpr int kLoadingVariate = 14;

  bool init() override;
  void update(float dt) override;

  // The step the next frame runs.
  int getStep() const { return step_; }
  bool isStopped() const { return stopped_; }

  // Moves on to the fight (any level but 0) or the hub (level 0) on the main thread's next turn; only
  // the first call of a load counts. The loading form calls it once the progress has reached 100, and
  // the scene itself at that point too, so content without the form still moves on.
  void finishLoading();

  // The level's files as step 4 reads them: its scene file, its stage scripts in "Scene/script.bin" and
  // its map. A level the scene table does not list is logged ("unknown level id 7") and left empty: no
  // objects, no map, no scripts. "" when the level loaded, else the file that failed and why.
  static std::string loadLevelFiles(int level);

 private:
  // The work of one step; "" or the problem that stops the load.
  std::string runStep(int step);

  int step_ = 0;
  bool stopped_ = false;
  bool finishing_ = false;
};

}  // namespace moq
