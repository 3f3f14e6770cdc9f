/*
 * Tells the UI manager which code builds what: widgets by control type number, and forms by name.
 * Forms reach it in three ways: a table of classes with a static create function, the registerForm
 * template for classes set up through initWith, and two classes that register themselves. Nothing
 * is built here; the functions are called later, when a form is made. The preload runs registerUI
 * at step 5, after the UI system is set up and before the cover.
 */
#include "game/scene/RuntimeConfigManager.h"

#include "component/ui/UIManager.h"
#include "game/ui/FormADShopBase.h"
#include "game/ui/FormDialogUI.h"
#include "game/ui/FormGameFailedUI.h"
#include "game/ui/FormGameFightUI.h"
#include "game/ui/FormGameHeroDieUI.h"
#include "game/ui/FormGameLoadingUI.h"
#include "game/ui/FormGameMainMenu.h"
#include "game/ui/FormGameMainUI.h"
#include "game/ui/FormGameOptionUI.h"
#include "game/ui/FormGamePauseUI.h"
#include "game/ui/FormGameStageUI.h"
#include "game/ui/FormGameStageWinUI.h"
#include "game/ui/FormGameStarReward.h"
#include "game/ui/FormGoalList.h"
#include "game/ui/FormHeroPropertyUpgradeUI.h"
#include "game/ui/FormHeroSkillUpgradeUI.h"
#include "game/ui/FormHomeUI.h"
#include "game/ui/FormMission.h"
#include "game/ui/FormOpening1.h"
#include "game/ui/FormPassiveSkillUpgradeUI.h"
#include "game/ui/FormPopTipsUI.h"
#include "game/ui/FormSign.h"
#include "game/ui/FormUpgradeUI.h"
#include "game/ui/PopUPFormRankShowUI.h"
#include "game/ui/PopUPFormRankUI.h"
#include "game/ui/PopUPFormReloadUI.h"
#include "game/ui/PopUpFormATKNotEnough.h"
#include "game/ui/PopUpFormBossStageUI.h"
#include "game/ui/PopUpFormHeroCount.h"
#include "game/ui/PopUpFormHeroShowUI.h"
#include "game/ui/PopUpFormHeroTryUI.h"
#include "game/ui/PopUpFormLanguageSelectUI.h"
#include "game/ui/PopUpFormLevelUp.h"
#include "game/ui/PopUpFormRate.h"
#include "game/ui/PopUpFormSuperGift.h"
#include "game/ui/PopUpShowRandomRewardInFight.h"
#include "game/ui/UIAniBox.h"
#include "game/ui/UIButton.h"
#include "game/ui/UICheckBox.h"
#include "game/ui/UICheckBoxGroup.h"
#include "game/ui/UIEditBox.h"
#include "game/ui/UIJoyStick.h"
#include "game/ui/UILabelFNT.h"
#include "game/ui/UILabelTTF.h"
#include "game/ui/UIListView.h"
#include "game/ui/UIMultiLayerCheckBoxGroup.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIRichTextSimple.h"
#include "game/ui/UISkillButton.h"
#include "game/ui/UISlider.h"

namespace moq {

namespace {

// A form with code, filed as (form, form): the factory hands it the form's root to hang on.
template <class Form>
void registerForm(kx::UIManager& ui, const char* name) {
  // The lambda captures nothing, so each Form type gets its own plain factory. The reference made
  // here is a temporary that ends with the statement: the form lives on only because initWith has
  // something else hold it. A Form therefore needs a default constructor and an initWith that
  // takes these parameters.
  ui.registUICustomControlCreateFunc(name, name, [](const kx::CustomControlCreateFuncParameters& parameters) {
    engine::makeRef<Form>()->initWith(parameters);
  });
}

// The hero upgrade screens and the reward, tips, options and shop screens.
void registerUpgradeAndShopForms(kx::UIManager& ui) {
  // The strings are the keys the forms are looked up by, so they must match the form names in the
  // UI data. A misspelt name raises no error here; that form just gets its plain layout.
  registerForm<FormUpgradeUI>(ui, "upgrade");
  registerForm<FormHeroPropertyUpgradeUI>(ui, "upgrade1");
  registerForm<FormHeroSkillUpgradeUI>(ui, "upgrade2");
  registerForm<FormPassiveSkillUpgradeUI>(ui, "upgrade3");
  registerForm<PopUpFormLevelUp>(ui, "levelup");
  // GameRunDataHooks::popUpTips opens "poptips" and expects a FormPopTipsUI, so the name and the
  // class have to change together with it.
  registerForm<FormPopTipsUI>(ui, "poptips");
  registerForm<PopUpFormLanguageSelectUI>(ui, "language");
  registerForm<FormGameOptionUI>(ui, "option");
  registerForm<FormHomeUI>(ui, "home");
  // Names and classes do not line up here: "adGold" gets FormADFreeDiamond, while "adDollar" gets
  // FormADFreeGold. Go by the string when looking for the code of a form.
  registerForm<FormADFreeDiamond>(ui, "adGold");
  registerForm<FormADFreeGold>(ui, "adDollar");
  registerForm<FormADFreeStageEnergy>(ui, "adEnergy");
  registerForm<FormSign>(ui, "sign");
  registerForm<FormGameStarReward>(ui, "star");
  registerForm<FormMission>(ui, "trophy");
  // Three forms share one class. Each name is registered separately, and each form built gets its
  // own object.
  for (const char* trial : {"openhero1", "openhero2", "openhero3"}) registerForm<PopUpFormHeroTryUI>(ui, trial);
  registerForm<PopUpFormHeroShowUI>(ui, "heroshow");
  registerForm<PopUpFormATKNotEnough>(ui, "noattack");
  registerForm<PopUpFormRate>(ui, "rate");
  registerForm<PopUpFormSuperGift>(ui, "supergift");
  registerForm<FormOpening1>(ui, "opening1");
  registerForm<PopUpFormHeroCount>(ui, "herocount");
  registerForm<FormGameLoadingUI>(ui, "loading");
  registerForm<FormDialogUI>(ui, "dialog");
}

}  // namespace

// Control types and forms are separate registries, so a type number never clashes with a form
// name. New widgets go in the first table; new forms go in the second or in
// registerUpgradeAndShopForms, depending on whether the class has a static create function.
void RuntimeConfigManager::registerUI() {
  kx::UIManager& ui = kx::UIManager::getInstance();
  // The numbers are the control types written in the editor's records, here 0 to 13 without gaps.
  // Changing one makes existing records build another widget: a record of type 1 becomes a
  // UIButton, one of type 2 a UILabelTTF.
  const struct {
    int type;
    kx::UIControlCreateFunc create;
  } widgets[] = {
      // clang-format off
      {0, UIAniBox::create},
      {1, UIButton::create},
      {2, UILabelTTF::create},
      {3, UILabelFNT::create},
      {4, UIProgressBar::create},
      {5, UICheckBox::create},
      {6, UICheckBoxGroup::create},
      {7, UIMultiLayerCheckBoxGroup::create},
      {8, UIListView::create},
      {9, UISkillButton::create},
      {10, UIJoyStick::create},
      {11, UISlider::create},
      {12, UIRichTextSimple::create},
      {13, UIEditBox::create},
      // clang-format on
  };
  for (const auto& widget : widgets) ui.registerUIControlCreateFunc(widget.type, widget.create);
  // These classes carry their form name as kFormName, so code that addresses the form can use the
  // same constant; GameRunDataHooks does so for the fight form.
  const struct {
    const char* name;
    kx::UICustomControlCreateFunc create;
  } forms[] = {
      {FormGameMainUI::kFormName, FormGameMainUI::create},
      {FormGameMainMenu::kFormName, FormGameMainMenu::create},
      {FormGameStageUI::kFormName, FormGameStageUI::create},
      {PopUpFormBossStageUI::kFormName, PopUpFormBossStageUI::create},
      {FormGameFightUI::kFormName, FormGameFightUI::create},
      {FormGamePauseUI::kFormName, FormGamePauseUI::create},
      {FormGameHeroDieUI::kFormName, FormGameHeroDieUI::create},
      {FormGameFailedUI::kFormName, FormGameFailedUI::create},
      {FormGameStageWinUI::kFormName, FormGameStageWinUI::create},
      {PopUpShowRandomRewardInFight::kFormName, PopUpShowRandomRewardInFight::create},
      {PopUPFormRankUI::kFormName, PopUPFormRankUI::create},
      {PopUPFormRankShowUI::kFormName, PopUPFormRankShowUI::create},
      {PopUPFormReloadUI::kFormName, PopUPFormReloadUI::create},
  };
  for (const auto& form : forms) ui.registUICustomControlCreateFunc(form.name, form.name, form.create);
  // Done once for the class, apart from widget entry 12 above, which only says how to create a
  // control.
  UIRichTextSimple::registerAniPlayerTag();
  registerUpgradeAndShopForms(ui);
  // These are static functions of the two form classes, not the template above. Their form names
  // are set there, which is why they appear in neither list here.
  FormDailyMission::registerForm();
  FormAchievement::registerForm();
}

}  // namespace moq
