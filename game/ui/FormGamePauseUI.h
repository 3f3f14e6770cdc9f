// The pause pop-up "pause" over the fight: replay (when the energy suffices, else the tips on energy),
// back to the stage selection or to the main menu (greyed out while the hub is locked by system variate
// 11), the music and sound volume, the language choice. The fight stands while it is open; a banner
// advert shows meanwhile.
#pragma once

#include "game/ui/FightPopUpForm.h"

namespace moq {

class FormGamePauseUI : public FightPopUpForm {
 public:
  static constexpr const char* kFormName = "pause";
  static constexpr int kBannerPosition = 4;
  static constexpr int kNoEnergyTips = 3;
  static constexpr int kHubLockVariate = 11;

  static void create(const kx::CustomControlCreateFuncParameters& parameters);
  // Opens the pause over the fight unless the fight is paused already (another pop-up, the level end)
  // or the pause is open. Null when it did not open.
  static kx::UIBase* openOverFight();

  void onChildCreateComplete() override;
  void onExit() override;

 private:
  void setUpButtons();
  void setUpSliders();
};

}  // namespace moq
