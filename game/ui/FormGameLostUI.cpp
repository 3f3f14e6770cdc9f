/*
 * Settles a lost fight and offers the ways out of it. Once the form's children exist, countLoss
 * books the loss and credits the gold, then arrangeButtons decides which buttons show and what
 * they do. Choices that lead away set chosen_ and close the pop-up before the next step runs
 * through FightFormHooks.
 */
#include "game/ui/FormGameLostUI.h"

#include "component/editorData/EditorDataManager.h"
#include "component/ui/UIManager.h"
#include "game/ui/FightFormHooks.h"
#include "game/ui/UILabelBase.h"

namespace moq {

void FormGameLostUI::onChildCreateComplete() {
  countLoss();
  arrangeButtons();
}

// Must run once per opening, as a second call would count the loss and credit the gold again.
void FormGameLostUI::countLoss() {
  FightFormHooks& hooks = FightFormHooks::get();
  hooks.failLevel(hooks.getStageDifficultString() + reason_);
  hooks.countStageFailed();
  hooks.countFightLost();
  creditedGold_ = hooks.getStageGold();
  if (creditedGold_ > 0) hooks.addMoney(kGoldMoneyType, creditedGold_);
  // The label is written for zero gold too.
  if (UILabelBase* gold = getChildByName<UILabelBase>("tb1")) gold->setString(creditedGold_);
}

void FormGameLostUI::onButton(const char* name, std::function<void()> action) {
  kx::UIBase* button = getChildByName<kx::UIBase>(name);
  if (!button) return;
  button->setTouchEndCallback(whileAlive([this, action = std::move(action)](kx::UIBase*) {
    // A screen of a lost fight takes one choice: the first one leads away from the fight.
    if (chosen_) return;
    action();
  }));
}

void FormGameLostUI::arrangeButtons() {
  FightFormHooks& hooks = FightFormHooks::get();
  // A locked hub shows bt5 alone. Otherwise bt2 shows, with bt1 beside it when the energy suffices
  // and bt4 when it does not.
  const bool hubLocked = kx::EditorDataManager::getInstance().getSystemVariateValue(kHubLockVariate) != 0;
  const bool energy = hooks.isStageEnergyEnough();
  setShown(getChildByName<kx::UIBase>("bt5"), hubLocked);
  setShown(getChildByName<kx::UIBase>("bt1"), !hubLocked && energy);
  setShown(getChildByName<kx::UIBase>("bt2"), !hubLocked);
  setShown(getChildByName<kx::UIBase>("bt4"), !hubLocked && !energy);
  // The second advert offer needs an advert network this account is allowed to use; none is, here.
  setShown(getChildByName<kx::UIBase>("bt3"), false);

  const auto leave = [this](std::function<void()> step) {
    chosen_ = true;
    kx::UIManager::getInstance().removePopUpForm(getFormRoot());
    step();
  };
  onButton("bt1", [this, leave] {
    FightFormHooks& h = FightFormHooks::get();
    // The energy is asked for again at the tap, since bt1's visibility was settled when the form
    // opened. A refusal leaves chosen_ unset, so the other buttons still work.
    if (!h.isStageEnergyEnough()) {
      h.popUpTips(kNoEnergyTips);
      return;
    }
    leave([] { FightFormHooks::get().replayStageWithCheckEnergy(); });
  });
  onButton("bt2", [leave] { leave([] { FightFormHooks::get().returnToGameMainMenuUI(); }); });
  onButton("bt5", [leave] { leave([] { FightFormHooks::get().replayStageWithoutCostEnergy(); }); });
  onButton("bt4", [this] {
    // The advert answers later, when the form may be gone or another choice made, hence whileAlive
    // and the second look at chosen_. A failed advert leaves the choice open.
    FightFormHooks::get().showRewardAD(kContinuePlacement, whileAlive([this](bool ok) {
                                         if (!ok || chosen_) return;
                                         chosen_ = true;
                                         kx::UIManager::getInstance().removePopUpForm(getFormRoot());
                                         FightFormHooks::get().replayStageWithoutCostEnergy();
                                       }));
  });
}

}  // namespace moq
