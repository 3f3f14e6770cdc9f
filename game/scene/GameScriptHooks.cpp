#include "game/scene/GameScriptHooks.h"

#include "game/runData/RunDataManager.h"

namespace moq {

int GameScriptHooks::getTrialHeroIndex() {
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  return account && account->isHeroTrialRunning() ? account->getTrialHeroIndex() : 0;
}

void GameScriptHooks::returnToGameMainMenuUI() {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->returnToGameMainMenuUI();
}

void GameScriptHooks::returnToGameStageUI() {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->returnToGameStageUI();
}

}  // namespace moq
