// The results of a won stage, "count". On entering it settles the stage (its counters, completion, best
// score, the missions this run met, the next stage unlocked, the gold paid), stands the fight still, and
// shows the missions with their check boxes and the hero's level; the experience bar fills while the
// earned experience (the stage's score) is added, and then the stars of the missions met and the buttons
// appear one after another, each with its enter action. A reward advert doubles the stage's gold. Closing
// runs the form's out action and lets the stage script go on.
#pragma once

#include <array>
#include <vector>

#include "game/ui/FightPopUpForm.h"

namespace moq {

class UIProgressBar;
class UILabelBase;

class FormGameStageWinUI : public FightPopUpForm {
 public:
  static constexpr const char* kFormName = "count";
  static constexpr const char* kDoubleRewardPlacement = "doubleReward";
  static constexpr const char* kDoubleRewardEvent = "StageFinshUseAD";
  static constexpr int kGoldMoneyType = 0;
  // How fast the experience bar fills, in percent a second.
  static constexpr float kExpFillPerSecond = 150.0f;

  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  void onChildCreateComplete() override;
  void onEnter() override;
  void onExit() override;

  // The elements still to appear, in order (those shown already are no longer listed).
  const std::vector<kx::UIBase*>& getRevealQueue() const { return reveal_; }
  bool isExpFilling() const { return expLevelsToFill_ > 0 || expShown_ < expTarget_; }
  int getEarnedExp() const { return earnedExp_; }

 private:
  void setUpButtons();
  void showMissions();
  void startExpFill();
  void stepExpFill(float dt);
  void revealNext();

  UIProgressBar* expBar_ = nullptr;
  UILabelBase* levelLabel_ = nullptr;
  std::vector<kx::UIBase*> reveal_;
  std::array<bool, 3> starEarned_{};
  bool entered_ = false;
  bool doubled_ = false;
  int earnedExp_ = 0;
  int expLevelsToFill_ = 0;
  float expShown_ = 0.0f;
  float expTarget_ = 0.0f;
};

}  // namespace moq
