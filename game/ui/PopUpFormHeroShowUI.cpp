/*
 * Shows one hero of the account and lets the player unlock it or play its trial stage. The
 * animation is chosen once, when the form is set up, while the figures and the unlock button are
 * filled by a refresh function, so they can follow later changes. The form keeps no hero pointer:
 * each tap and each refresh looks the hero up again through the account.
 */
#include "game/ui/PopUpFormHeroShowUI.h"

#include "component/ui/UIManager.h"
#include "game/runData/RDGameData.h"
#include "game/runData/RDHeroData.h"
#include "game/runData/RDStageData.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UILabelBase.h"

namespace moq {

RDHeroData* PopUpFormHeroShowUI::heroToShow() {
  RDGameData* game = account();
  return game ? game->getHeroDataByIndex(game->getHeroToShow()) : nullptr;
}

int PopUpFormHeroShowUI::trialStageOf(int heroIndex) {
  RDGameData* game = account();
  if (!game) return -1;
  for (int i = 0; i < game->getStageCount(); ++i) {
    const RDStageData* stage = game->getStageDataByIndex(i);
    if (stage && stage->getTrialHeroIndex() == heroIndex) return i;
  }
  return -1;
}

void PopUpFormHeroShowUI::initForm() {
  if (const RDHeroData* hero = heroToShow()) {
    auto* box = element<UIAniBox>("tb1");
    const std::string animation = hero->getAnimationName();
    if (box && !animation.empty()) box->setAnimationID(animation, 0, 0, kx::AniPlayStateLoop);
  }
  onTap("bt2", [this] { unlockHero(); });
  onTap("bt3", [this] { startTrialStage(); });
  addRefresh([this] {
    const RDHeroData* hero = heroToShow();
    if (!hero) return;
    const RDHeroFightValues& values = hero->getFightValues();
    setLabel("tb9", values.maxHp);
    // The stored values are finer than the shown ones, and the two percentages differ in scale: a
    // critRate of 1500 reads 15%, a critDamage of 1500 reads 150%.
    setLabel("tb3", values.maxSp / 100);
    setLabel("tb10", values.spRegen / 100);
    setLabel("tb4", values.atk);
    setLabel("tb11", std::to_string(values.critRate / 100) + "%");
    setLabel("tb5", std::to_string(values.critDamage / 10) + "%");
    setLabel("tb16", hero->getLevel());
    setShown("bt2", !hero->isUnlock());
  });
}

bool PopUpFormHeroShowUI::unlockHero() {
  RDGameData* game = account();
  RDHeroData* hero = heroToShow();
  // unlock() stands last, so it is tried only on a hero still locked, and a refusal leaves the
  // current hero and the saved data as they were.
  if (!game || !hero || hero->isUnlock() || !hero->unlock()) return false;
  game->setCurrentHeroIndex(hero->getIndex());
  kx::UIManager::getInstance().callUIRefreshFunctions();
  game->saveHero(*hero);
  return true;
}

bool PopUpFormHeroShowUI::startTrialStage() {
  RDGameData* game = account();
  const RDHeroData* hero = heroToShow();
  if (!game || !hero || isClosing()) return false;
  const int stage = trialStageOf(hero->getIndex());
  if (stage < 0) return false;
  game->startHeroTrial(hero->getIndex(), stage);
  closeForm();
  // The form has been told to close by now, so false from here means the stage did not start, not
  // that the form is still open.
  return game->startNewStageWithOutCheckEnergy();
}

}  // namespace moq
