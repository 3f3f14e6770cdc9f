// The in-fight reward offer "adsbuff": opened after a rewarded advert, it shows an interstitial advert
// and lets the player pick one of three rewards: full hit points ("bt1"), full skill points ("bt3") or a
// full burst gauge ("bt2"). Gold flies from the chosen button to the matching bar of the HUD, and the
// reward is given when it lands. The fight stands while the offer is open, and the HUD's offer button
// stays hidden.
#pragma once

#include "game/ui/FightPopUpForm.h"

namespace moq {

class PopUpShowRandomRewardInFight : public FightPopUpForm {
 public:
  static constexpr const char* kFormName = "adsbuff";
  static constexpr const char* kAdvertPlacement = "gift";
  enum Reward : int { FullHp = 0, FullSp = 1, FullBurst = 2 };
  static constexpr float kFlySeconds = 0.6f;

  static void create(const kx::CustomControlCreateFuncParameters& parameters);
  // Gives the reward to the fight driver's hero; nothing without one.
  static void grantReward(int reward);

  void onChildCreateComplete() override;
  void onEnter() override;

  bool isRewardChosen() const { return chosen_; }

 private:
  void choose(int reward, kx::UIBase* button);

  bool chosen_ = false;
};

}  // namespace moq
