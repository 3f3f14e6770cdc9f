/*
 * Offers three refills during a fight and pays out the one picked. Each button leads to choose,
 * which starts a particle flight on the HUD and closes the offer. The reward is granted when the
 * flight lands, or at once when the landing element or the particle effect is not available. The
 * hero is looked up only at the moment of granting, so nothing here holds on to it.
 */
#include "game/ui/PopUpShowRandomRewardInFight.h"

#include "component/object/ObjectProperty.h"
#include "component/ui/UIManager.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "engine/particles/Emitter.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/ui/FightFormHooks.h"
#include "game/ui/FormGameFightUI.h"

namespace moq {

namespace {

constexpr int kFlyZOrder = 1000;

struct RewardButton {
  const char* button;
  int reward;
  const char* hudTarget;  // the HUD element the gold flies to
};
// Ties each button to its reward and to the place its gold lands. The button numbers do not follow
// the enum: "bt3" is FullSp and "bt2" is FullBurst.
constexpr RewardButton kRewardButtons[] = {
    {"bt1", PopUpShowRandomRewardInFight::FullHp, "tb1"},
    {"bt3", PopUpShowRandomRewardInFight::FullSp, "tb2"},
    {"bt2", PopUpShowRandomRewardInFight::FullBurst, "or21"},
};

kx::UIBase* hud() {
  return kx::UIManager::getInstance().getFormByName(FormGameFightUI::kFormName);
}

kx::UIBase* hudOfferButton() {
  kx::UIBase* form = hud();
  return form ? form->findChildByName(FormGameFightUI::kFormName, "bt3") : nullptr;
}

}  // namespace

void PopUpShowRandomRewardInFight::create(const kx::CustomControlCreateFuncParameters& parameters) {
  // The reference made here lasts only for this statement, so the form lives on only if initWith
  // leads to another owner.
  engine::makeRef<PopUpShowRandomRewardInFight>()->initWith(parameters);
}

void PopUpShowRandomRewardInFight::grantReward(int reward) {
  FightObject* hero = GameManager::getInstance().getHero();
  // The hero may be gone by the time a flight lands; the reward then lapses.
  if (!hero) return;
  switch (reward) {
    case FullHp:
      hero->setObjectProperty(kx::Hp, hero->getObjectProperty(kx::MaxHp));
      break;
    case FullSp:
      hero->setObjectProperty(kx::Sp, hero->getObjectProperty(kx::MaxSp));
      break;
    case FullBurst:
      hero->setObjectProperty(kx::Burst, hero->getObjectProperty(kx::MaxBurst));
      break;
    default:
      break;
  }
}

void PopUpShowRandomRewardInFight::onChildCreateComplete() {
  FightFormHooks::get().showNormalAD(kAdvertPlacement);
  for (const RewardButton& entry : kRewardButtons) {
    kx::UIBase* button = getChildByName<kx::UIBase>(entry.button);
    if (!button) continue;
    button->setTouchEndCallback(
        whileAlive([this, reward = entry.reward](kx::UIBase* pressed) { choose(reward, pressed); }));
  }
}

void PopUpShowRandomRewardInFight::onEnter() {
  FightPopUpForm::onEnter();
  setShown(hudOfferButton(), false);
}

void PopUpShowRandomRewardInFight::choose(int reward, kx::UIBase* button) {
  // The first tap wins: a second one, on this or another button, is ignored while the form closes,
  // so one offer pays one reward.
  if (chosen_) return;
  chosen_ = true;
  const char* target = nullptr;
  for (const RewardButton& entry : kRewardButtons) {
    if (entry.reward == reward) target = entry.hudTarget;
  }
  kx::UIBase* form = hud();
  kx::UIBase* landing = form && target ? form->findChildByName(FormGameFightUI::kFormName, target) : nullptr;
  engine::RefPtr<engine::Emitter> gold =
      landing ? engine::Emitter::create(FormGameFightUI::kGoldFlyParticle) : engine::RefPtr<engine::Emitter>();
  if (!gold) {
    grantReward(reward);
  } else {
    // The flight lives on the HUD: it lands after this offer has gone.
    gold->setPosition(form->toLocal(button->toWorld(engine::Vec2())));
    // Button and bar sit in different forms, so both ends of the flight are taken through world
    // space into the HUD's own coordinates. The order counts: after 0.6 seconds of movement the
    // reward is granted, and only then does the node remove itself. The callback captures just the
    // reward number, because this form may no longer exist.
    gold->runAction(engine::Sequence::of(
        engine::MoveTo::create(kFlySeconds, form->toLocal(landing->toWorld(engine::Vec2()))),
        engine::CallFunc::create([reward] { grantReward(reward); }), engine::RemoveSelf::create()));
    form->addChild(gold, kFlyZOrder);
  }
  closeWithOutAction();
}

}  // namespace moq
