/*
 * Holds the fight and offers the ways on from it. openOverFight decides whether the pop-up may
 * open; once its children exist, the form shows the banner, pauses the game and wires buttons and
 * sliders. The choices that leave the fight close the pop-up first and then act through
 * FightFormHooks, while the language choice opens over it. onExit hides the banner again.
 */
#include "game/ui/FormGamePauseUI.h"

#include "component/editorData/EditorDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Color.h"
#include "engine/widgets/Slider.h"
#include "game/object/GameManager.h"
#include "game/ui/FightFormHooks.h"
#include "game/ui/UISlider.h"

namespace moq {

namespace {

constexpr const char* kLanguageForm = "language";
constexpr engine::Color3B kGreyedOut{128, 128, 128};

}  // namespace

void FormGamePauseUI::create(const kx::CustomControlCreateFuncParameters& parameters) {
  engine::makeRef<FormGamePauseUI>()->initWith(parameters);
}

kx::UIBase* FormGamePauseUI::openOverFight() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  // The two tests cover different cases: a pauseTag of -1 means something already holds the fight,
  // and the name test keeps a second pause form from opening.
  if (GameManager::getInstance().pauseTag == -1 || ui.isPopUpFormExit(kFormName)) return nullptr;
  return ui.popUpFormByName(kFormName, true);
}

void FormGamePauseUI::onChildCreateComplete() {
  FightFormHooks& hooks = FightFormHooks::get();
  hooks.showBanner(true, kBannerPosition);
  hooks.pauseGame();
  setUpButtons();
  setUpSliders();
}

void FormGamePauseUI::setUpButtons() {
  if (kx::UIBase* replay = getChildByName<kx::UIBase>("bt1")) {
    replay->setTouchEndCallback(whileAlive([this](kx::UIBase*) {
      FightFormHooks& hooks = FightFormHooks::get();
      // Too little energy leaves the pause open under the tips, so the player can still pick
      // something else.
      if (!hooks.isStageEnergyEnough()) {
        hooks.popUpTips(kNoEnergyTips);
        return;
      }
      kx::UIManager::getInstance().removePopUpForm(getFormRoot());
      hooks.replayStageWithCheckEnergy();
    }));
  }
  if (kx::UIBase* stages = getChildByName<kx::UIBase>("bt2")) {
    stages->setTouchEndCallback(whileAlive([this](kx::UIBase*) {
      kx::UIManager::getInstance().removePopUpForm(getFormRoot());
      FightFormHooks::get().returnToGameStageUI();
    }));
  }
  if (kx::UIBase* mainMenu = getChildByName<kx::UIBase>("bt3")) {
    // The lock is read once, when the form is built. A locked button gets no callback at all, and
    // both touch switches are turned off besides.
    if (kx::EditorDataManager::getInstance().getSystemVariateValue(kHubLockVariate) != 0) {
      mainMenu->setColor(kGreyedOut);
      // Lets the grey reach the button's children as well as the button itself.
      mainMenu->setCascadeColorEnabled(true);
      mainMenu->setEnableUserTouch(false);
      mainMenu->setTouchEnable(false);
    } else {
      mainMenu->setTouchEndCallback(whileAlive([this](kx::UIBase*) {
        kx::UIManager::getInstance().removePopUpForm(getFormRoot());
        FightFormHooks::get().returnToGameMainMenuUI();
      }));
    }
  }
  if (kx::UIBase* language = getChildByName<kx::UIBase>("bt5")) {
    language->setTouchEndCallback(
        [](kx::UIBase*) { kx::UIManager::getInstance().popUpFormByName(kLanguageForm, true); });
  }
}

void FormGamePauseUI::setUpSliders() {
  FightFormHooks& hooks = FightFormHooks::get();
  if (UISlider* music = getChildByName<UISlider>("or3")) {
    // The hooks give and take whole percents, so nothing is scaled here, unlike in the option
    // form, which works with fractions.
    music->setPercent(hooks.getMusicVolume());
    music->getSlider()->onValueChanged = [](int percent) { FightFormHooks::get().setMusicVolume(percent); };
  }
  if (UISlider* sound = getChildByName<UISlider>("or4")) {
    sound->setPercent(hooks.getSoundVolume());
    sound->getSlider()->onValueChanged = [](int percent) { FightFormHooks::get().setSoundVolume(percent); };
  }
}

// Hiding the banner here and not in the button callbacks also covers closings that no button of
// this form started.
void FormGamePauseUI::onExit() {
  FightFormHooks::get().showBanner(false, 0);
  FightPopUpForm::onExit();
}

}  // namespace moq
