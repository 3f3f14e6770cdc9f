// The hub's main menu ("mainmenu"): the current hero (its animation, name and fighting values), the
// money, the badges that point at what can be taken or bought, the hub's tabs and the way to the stage
// selection, which opens for touches once the form has come in.
#pragma once

#include "game/ui/MenuForm.h"

namespace moq {

class FormGameMainUI : public MenuForm {
 public:
  static constexpr const char* kFormName = "mainmenu";
  static constexpr const char* kHeroForm = "hero";
  static constexpr float kHeroAnimationScale = 1.5f;
  static constexpr int kMenuVariate = 9;
  static constexpr int kSignInVariate = 12;

  // The custom creator filed under ("mainmenu", "mainmenu").
  static void create(const kx::CustomControlCreateFuncParameters& parameters);

  bool initWith(const kx::CustomControlCreateFuncParameters& parameters) override;
  // The form's entrance (and exit) ends in a call, even without an action of its own.
  void runEnterActionBy(const kx::ActionWrap& wrap) override;
  void runOutActionBy(const kx::ActionWrap& wrap) override;
  void refresh();
  void update(float dt) override;
  // The hero whose animation "tb1" shows, -1 for none.
  int getShownHeroIndex() const { return shownHero_; }

 private:
  static void createHeroList(const kx::CustomControlCreateFuncParameters& parameters);
  static void createHeroStage(const kx::CustomControlCreateFuncParameters& parameters);
  void onEnterActionEnd();
  void refreshHeroAnimation(kx::UIBase* stage);
  void refreshRevenge();
  void playUpgradeEffect();

  int shownHero_ = -1;
  float secondTimer_ = 0;
};

}  // namespace moq
