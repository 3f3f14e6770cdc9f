#include "game/scene/GameRunDataHooks.h"

#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/scene/GameStateManager.h"
#include "game/skill/SkillCreater.h"

namespace moq {

bool GameRunDataHooks::isFightPaused() {
  return GameManager::getInstance().isPaused();
}

bool GameRunDataHooks::isFightOver() {
  return GameManager::getInstance().fightOver;
}

float GameRunDataHooks::getSlowMotionScale() {
  return GameManager::getInstance().slowMotionScale;
}

void GameRunDataHooks::initNewLevelInfo(int level, engine::Vec2 entryPosition, int entryDirection) {
  GameManager::getInstance().initNewLevelInfo(level, entryPosition, entryDirection);
}

bool GameRunDataHooks::getHeroObjectProperty(int id, float& value) {
  const FightObject* hero = GameManager::getInstance().getHero();
  if (!hero || !hero->hasObjectProperty(id)) return false;
  value = hero->getObjectProperty(id);
  return true;
}

void GameRunDataHooks::setGameState(int state) {
  if (state < GameStateManager::Preload || state > GameStateManager::Test) return;
  GameStateManager::getInstance().setGameState(static_cast<GameStateManager::GameState>(state), false);
}

std::shared_ptr<RDHeroSkill> GameRunDataHooks::createHeroSkill(int row) {
  return SkillCreater::CreateSkill(row);
}

}  // namespace moq
