// The stage scripts' view of the account: the trial hero and the ways back to the menus come from the run
// data, and tutorials start through the tutorial runner. Forms and the pop-up layer keep the defaults of
// ScriptGameHooks until the form stack installs its own.
#pragma once

#include "game/script/ScriptGameHooks.h"

namespace moq {

class GameScriptHooks : public ScriptGameHooks {
 public:
  // Starts the tutorial through the tutorial runner; false when none started.
  bool runTeachByIndex(int index) override;
  int getTrialHeroIndex() override;
  void setHeroToShow(int heroIndex) override;
  void returnToGameMainMenuUI() override;
  void returnToGameStageUI() override;
};

}  // namespace moq
