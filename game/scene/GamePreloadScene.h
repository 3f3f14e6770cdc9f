// The first scene after start. It reads the editor data in small steps, one step per frame, so that the
// screen keeps showing a live "Loading..." while the data is parsed, and on its 100th step moves on to the
// cover. The step counter selects the work and grows by one every frame, also when there is none:
//
//   0   the object classes
//   1   game data and variates, AI data, flyers, the scene table, the sound table
//   2   the run data from the save database; the editor sounds
//   3   UI forms and controls; the UI system on this scene
//   4   the camera's follow rule
//   5   the form classes
//   20  the joystick and button counts and the statistics switch of the game data
//   21  node actions and their types
//   23  the texts, in the language the account keeps ("Scn" when it keeps none)
//   24  the banner advertisement
//   100 the cover (game state MainMenu)
//
// A step whose file is missing or broken stops the scene there, with the problem on screen and in the
// log: the game never goes on with data it does not have.
#pragma once

#include <string>

#include "component/common/CreateT.h"
#include "component/scene/BaseScene.h"
#include "engine/text/TrueTypeLabel.h"

namespace moq {

class GamePreloadScene : public kx::CreateT<GamePreloadScene, kx::BaseScene> {
 public:
  static constexpr const char* kFont = "fonts/entsans.ttf";
  static constexpr const char* kLoadingText = "Loading...";
  static constexpr int kCoverStep = 100;
  static constexpr int kBannerPosition = 4;
  // The language of an account that keeps no tag of two characters or more.
  static constexpr const char* kDefaultLanguage = "Scn";

  bool init() override;
  void update(float dt) override;

  // The step the next frame runs.
  int getStep() const { return step_; }
  bool isStopped() const { return stopped_; }
  engine::TrueTypeLabel* getLabel() const { return label_.get(); }

  // The tag the texts start in: the stored one, or kDefaultLanguage when it is shorter than 2 characters.
  static std::string startLanguageTag(const std::string& stored);

 private:
  // The work of one step; "" or the problem that stops the flow.
  std::string runStep(int step);

  int step_ = 0;
  bool stopped_ = false;
  engine::RefPtr<engine::TrueTypeLabel> label_;
};

}  // namespace moq
