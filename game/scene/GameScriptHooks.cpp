#include "game/scene/GameScriptHooks.h"

#include "component/teach/TeachManager.h"
#include "game/runData/RunDataManager.h"

namespace moq {

bool GameScriptHooks::runTeachByIndex(int index) {
  return kx::TeachManager::getInstance().runTeachByIndex(index);
}

int GameScriptHooks::getTrialHeroIndex() {
  const RDGameData* account = RunDataManager::getInstance().getGameData();
  return account && account->isHeroTrialRunning() ? account->getTrialHeroIndex() : 0;
}

void GameScriptHooks::setHeroToShow(int heroIndex) {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->setHeroToShow(heroIndex);
}

void GameScriptHooks::returnToGameMainMenuUI() {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->returnToGameMainMenuUI();
}

void GameScriptHooks::returnToGameStageUI() {
  if (RDGameData* account = RunDataManager::getInstance().getGameData()) account->returnToGameStageUI();
}

}  // namespace moq
