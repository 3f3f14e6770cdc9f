/*
 * Answers the fighters' questions from the player's account and passes their events back to it.
 * Most calls go through account(), and from there to the current hero or stage; where a link is
 * missing the answer is neutral: zero, null, an empty optional, or nothing done. No result is kept
 * between calls, so a change of hero or stage shows at the next call. The AI factory and the
 * achievement and daily-mission counters work without the account.
 */
#include "game/scene/GameFighterHooks.h"

#include "component/editorData/SceneCommonDataManager.h"
#include "game/ai/GameObjectAIMachine.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/RDHeroData.h"
#include "game/runData/RunDataManager.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

RDGameData* account() {
  return RunDataManager::getInstance().getGameData();
}

// Null without an account as well as without a current stage, so callers need just one check.
RDStageData* currentStage() {
  RDGameData* data = account();
  return data ? data->getCurrentStageData() : nullptr;
}

}  // namespace

std::unique_ptr<ObjectAIMachine> GameFighterHooks::makeAI(GameObject& owner, int aiID) {
  return GameObjectAIMachine::create(owner, aiID);
}

// The record is a snapshot: values are copied out of the hero's data, and later changes to the
// fighter do not flow back through it. An empty result tells the caller that there is no hero data
// to apply.
std::optional<HeroFightRecord> GameFighterHooks::currentHeroForFight() {
  RDGameData* data = account();
  const RDHeroData* hero = data ? data->getCurrentHeroData() : nullptr;
  if (!hero) return std::nullopt;
  const RDHeroFightValues& values = hero->getFightValues();
  HeroFightRecord record;
  record.baseValue = values.baseValue;
  record.hp = values.hp;
  // A float holds whole numbers exactly only up to 16777216; a larger maximum would be rounded
  // here.
  record.maxHp = static_cast<float>(values.maxHp);
  record.sp = values.sp;
  record.maxSp = static_cast<float>(values.maxSp);
  record.spRegen = static_cast<float>(values.spRegen);
  record.atk = static_cast<float>(values.atk);
  record.def = static_cast<float>(values.def);
  record.critRate = static_cast<float>(values.critRate);
  record.critDamage = static_cast<float>(values.critDamage);
  record.value14 = static_cast<float>(values.value14);
  record.value15 = static_cast<float>(values.value15);
  record.burst = values.burst;
  record.maxBurst = static_cast<float>(values.maxBurst);
  record.burstDamagePercent = static_cast<float>(values.burstDamagePercent);
  // The record keeps this flag as a number: 1 while bursting, otherwise 0.
  record.bursting = values.bursting ? 1.0f : 0.0f;
  record.burstDrain = static_cast<float>(values.burstDrain);
  record.burstPerHit = static_cast<float>(values.burstPerHit);
  record.aiID = hero->getAITypeIndex();
  // A hero row without an animation, or one naming a file no class shows, leaves the fighter's own.
  const std::string animation = hero->getAnimationName();
  // An empty name skips the table lookup and takes -1 directly.
  const int classID =
      animation.empty() ? -1 : kx::SceneCommonDataManager::getInstance().getClassIDByAniFileName(animation);
  // Built even when the class id is -1, so the reader of the record has to check the id before
  // showing the animation.
  record.animation = kx::AnimationID(classID, 0, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
  return record;
}

// 0 stands for "no stage", the same answer as a stage that recommends 0.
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

// The last argument is always false here, so a fighter cannot choose it.
void GameFighterHooks::updateAchievementValue(int type, int value) {
  AchievementManager::getInstance().updateAchievementValue(type, value, false);
}

void GameFighterHooks::updateDailyMissionValue(int type, int value) {
  DailyMissionManager::getInstance().updateDailyMissionValue(type, value);
}

void GameFighterHooks::returnToGameMainMenuUI() {
  if (RDGameData* data = account()) data->returnToGameMainMenuUI();
}

void GameFighterHooks::setControlFieldTimer(bool on, int frames) {
  if (RDGameData* data = account()) data->setControlFieldTimer(on, frames);
}

int GameFighterHooks::controlFieldFramesLeft() {
  const RDGameData* data = account();
  // The cast drops any fraction, so a timer of 0.9 already reads as 0 frames left.
  return data ? static_cast<int>(data->getStageRun().controlFieldTimer) : 0;
}

// The number is the key in the hero's skill map, not a position. The result shares ownership, so a
// skill stays alive while the caller holds it.
std::shared_ptr<SkillBase> GameFighterHooks::heroSkill(int number) {
  RDGameData* data = account();
  const RDHeroData* hero = data ? data->getCurrentHeroData() : nullptr;
  if (!hero) return nullptr;
  const auto found = hero->getSkills().find(number);
  // An entry that is not a SkillBase gives null, just like a missing one.
  return found == hero->getSkills().end() ? nullptr : std::dynamic_pointer_cast<SkillBase>(found->second);
}

}  // namespace moq
