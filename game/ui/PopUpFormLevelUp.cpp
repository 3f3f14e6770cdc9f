/*
 * Sells levels of the current hero for diamonds. Slider moves go through chooseLevels, which
 * records the number, switches the buy button and has showTarget show the price; buy then works
 * from the recorded number, not from the slider. When not even one level can be paid for, initForm
 * sets a fixed display instead and canBuy_ stays false.
 */
#include "game/ui/PopUpFormLevelUp.h"

#include "component/ui/UIManager.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDHeroData.h"
#include "game/ui/UISlider.h"

namespace moq {

void PopUpFormLevelUp::initForm() {
  PlatformBridge::get().UM_onEvent("EnterLevelUpShop");
  RDGameData* game = account();
  const RDHeroData* hero = currentHero();
  const int level = hero ? hero->getLevel() : 0;
  setLabel("tb8", level);
  const int most = game ? game->getCurHeroCanLvUpMaxValue() : 0;
  auto* slider = element<UISlider>("or4");
  if (most < 1) {
    if (slider) {
      // A full slider of one step that takes no touches; no value handler is set in this branch.
      slider->getSlider()->setMaxPercent(1);
      slider->setPercent(1);
      slider->setEnableUserTouch(false);
    }
    showTarget(level + 1);
    setTint("tb4", kRed);
    // Nothing is affordable: the slider never moves, so "bt2" is switched off here.
    canBuy_ = false;
    chosen_ = 0;
    setTouchable("bt2", false);
  } else {
    if (slider) {
      // The handler is attached after the range and the starting value are set, so chooseLevels is
      // called directly below to fill the labels for that start.
      slider->getSlider()->setMaxPercent(most);
      slider->setPercent(most);
      slider->getSlider()->onValueChanged = [this](int value) { chooseLevels(value); };
    }
    chooseLevels(most);
  }
  onTap("bt2", [this] { buy(); });
}

void PopUpFormLevelUp::chooseLevels(int levels) {
  const RDHeroData* hero = currentHero();
  chosen_ = levels;
  canBuy_ = levels > 0;
  // The price is asked for by target level, not by number of levels: level 12 with 3 chosen gives
  // 15.
  showTarget((hero ? hero->getLevel() : 0) + levels);
  setTouchable("bt2", canBuy_);
}

void PopUpFormLevelUp::showTarget(int target) {
  setLabel("tb9", target);
  RDGameData* game = account();
  if (!game) return;
  const auto [cost, left] = game->getCurHeroCanLvUpDiamondInfo(target);
  setLabel("tb3", cost);
  setLabel("tb4", left);
}

bool PopUpFormLevelUp::buy() {
  RDGameData* game = account();
  RDHeroData* hero = currentHero();
  if (!canBuy_ || isClosing() || !game || !hero) return false;
  // The account can still refuse here; then nothing is saved and the form stays open.
  if (!game->doCurHeroLvUpByCostDiamond(hero->getLevel() + chosen_)) return false;
  PlatformBridge::get().UM_onEvent("EnterLevelUpShopUseDiamond");
  kx::UIManager::getInstance().callUIRefreshFunctions();
  game->save(SaveType::Account);
  game->saveHero(*hero);
  game->setUpgradeMarker(RDGameData::UM_HeroLevelByDiamond);
  closeForm();
  return true;
}

}  // namespace moq
