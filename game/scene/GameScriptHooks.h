// The stage scripts' view of the account: the trial hero and the ways back to the menus come from the run
// data, tutorials start through the tutorial runner, and forms, their refreshes and the pop-up layer are
// the UI manager's.
#pragma once

#include "game/script/ScriptGameHooks.h"

namespace moq {

class GameScriptHooks : public ScriptGameHooks {
 public:
  // Starts the tutorial through the tutorial runner; false when none started.
  bool runTeachByIndex(int index) override;
  void callUIRefreshFunctions() override;
  void callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) override;
  // A result screen opens only while no other is open (one per fight).
  bool popUpForm(const std::string& name, std::function<void()> onLeave) override;
  engine::Node* getPopUpLayer() override;
  int getTrialHeroIndex() override;
  void setHeroToShow(int heroIndex) override;
  void returnToGameMainMenuUI() override;
  void returnToGameStageUI() override;
};

}  // namespace moq
