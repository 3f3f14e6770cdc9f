#include "game/scene/GameFighterHooks.h"

#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/RunDataManager.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

RDStageData* currentStage() {
  RDGameData* data = account();
  return data ? data->getCurrentStageData() : nullptr;
}

}  // namespace

int GameFighterHooks::stageRecommendedAttack() {
  const RDStageData* stage = currentStage();
  return stage ? stage->getRecommendATK() : 0;
}

int GameFighterHooks::enemyPowerUpPercent() {
  const RDStageData* stage = currentStage();
  return stage ? stage->getEnemyPowerUpPercentByCurrentDifficult() : 0;
}

void GameFighterHooks::addGameCombo() {
  if (RDGameData* data = account()) data->addGameCombo();
}

int GameFighterHooks::getGameComboDamage() {
  const RDGameData* data = account();
  return data ? data->getGameComboDamage() : 0;
}

void GameFighterHooks::addLevelScore(int points) {
  if (RDGameData* data = account()) data->addLevelScore(points);
}

void GameFighterHooks::addStageEarnings(int gold) {
  if (RDGameData* data = account()) data->addStageGold(gold);
}

void GameFighterHooks::updateAchievementValue(int type, int value) {
  AchievementManager::getInstance().updateAchievementValue(type, value, false);
}

void GameFighterHooks::updateDailyMissionValue(int type, int value) {
  DailyMissionManager::getInstance().updateDailyMissionValue(type, value);
}

void GameFighterHooks::returnToGameMainMenuUI() {
  if (RDGameData* data = account()) data->returnToGameMainMenuUI();
}

std::shared_ptr<SkillBase> GameFighterHooks::heroSkill(int number) {
  RDGameData* data = account();
  const RDHeroData* hero = data ? data->getCurrentHeroData() : nullptr;
  if (!hero) return nullptr;
  const auto found = hero->getSkills().find(number);
  return found == hero->getSkills().end() ? nullptr : std::dynamic_pointer_cast<SkillBase>(found->second);
}

}  // namespace moq
