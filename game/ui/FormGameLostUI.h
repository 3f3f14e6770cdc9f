// What the two screens of a lost fight share: "failed" (the time ran out) and "die" (the hero fell). On
// opening the loss is counted (analytics with the reason, the stage's failed attempts and the hero-trial
// offer, the achievement of fights lost, the save) and the stage's gold is credited; the buttons replay
// the stage (with energy, or for free while the hub is locked by system variate 11, or after a reward
// advert when the energy is short) or go back to the main menu. The fight stands while it is open.
#pragma once

#include <functional>
#include <string>

#include "game/ui/FightPopUpForm.h"

namespace moq {

class FormGameLostUI : public FightPopUpForm {
 public:
  static constexpr int kNoEnergyTips = 3;
  static constexpr int kHubLockVariate = 11;
  static constexpr int kGoldMoneyType = 0;
  static constexpr const char* kContinuePlacement = "continue";

  explicit FormGameLostUI(std::string reason) : reason_(std::move(reason)) {}

  void onChildCreateComplete() override;
  const std::string& getReason() const { return reason_; }
  int getCreditedGold() const { return creditedGold_; }

 private:
  void countLoss();
  void arrangeButtons();
  void onButton(const char* name, std::function<void()> action);

  std::string reason_;
  int creditedGold_ = 0;
  bool chosen_ = false;
};

}  // namespace moq
