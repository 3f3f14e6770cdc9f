// The stage scripts' view of the account: the trial hero and the ways back to the menus come from the run
// data. Forms, the pop-up layer and tutorials keep the defaults of ScriptGameHooks until the form stack and
// the tutorial runner install theirs.
#pragma once

#include "game/script/ScriptGameHooks.h"

namespace moq {

class GameScriptHooks : public ScriptGameHooks {
 public:
  int getTrialHeroIndex() override;
  void returnToGameMainMenuUI() override;
  void returnToGameStageUI() override;
};

}  // namespace moq
