/*
 * These are the base answers to what fighters ask of the rest of the game. Calls go through get()
 * to the one installed object; an override replaces single answers, and the rest fall back to the
 * bodies here. Most of them return a neutral value, while the makers at the end pass their
 * arguments on to the object classes.
 */
#include "game/object/FighterHooks.h"

#include "game/object/AfterImage.h"
#include "game/object/DeadBodyObject.h"
#include "game/object/FightServices.h"
#include "game/object/GoodObject.h"
#include "game/object/ObjectAIMachine.h"
#include "game/object/ParticleObject.h"
#include "game/skill/SkillBase.h"

namespace moq {

namespace {

std::shared_ptr<FighterHooks>& installed() {
  // Built on the first call, so get() has hooks to return even before any install.
  static std::shared_ptr<FighterHooks> hooks = std::make_shared<FighterHooks>();
  return hooks;
}

}  // namespace

FighterHooks& FighterHooks::get() {
  return *installed();
}

// The replaced hooks are released here, so a reference from an earlier get() must not be kept
// across an install.
void FighterHooks::install(std::shared_ptr<FighterHooks> hooks) {
  installed() = hooks ? std::move(hooks) : std::make_shared<FighterHooks>();
}

std::unique_ptr<ObjectAIMachine> FighterHooks::makeAI(GameObject&, int) {
  return nullptr;
}

bool FighterHooks::isTutorialRunning() {
  return FightServices::isTutorialRunning();
}

std::optional<HeroFightRecord> FighterHooks::currentHeroForFight() {
  return std::nullopt;
}

std::shared_ptr<SkillBase> FighterHooks::heroSkill(int) {
  return nullptr;
}

int FighterHooks::stageRecommendedAttack() {
  return 0;
}

int FighterHooks::enemyPowerUpPercent() {
  return 0;
}

int FighterHooks::getGameComboDamage() {
  return 0;
}

int FighterHooks::challengeEntry() {
  return -1;
}

ChallengeOpponent FighterHooks::challengeOpponent() {
  ChallengeOpponent opponent;
  // Asked through the virtual call, so hooks that override only challengeEntry also change the row
  // given here.
  opponent.row = challengeEntry();
  return opponent;
}

int FighterHooks::heroTrialCounter() {
  return 0;
}

// `closed` runs inside this call, before it returns, and `rewarded` is never run.
void FighterHooks::offerAdvertBuff(std::function<void()> closed, std::function<void()>) {
  if (closed) closed();
}

std::optional<engine::Vec2> FighterHooks::hudBlockPosition(const std::string&, const std::string&) {
  return std::nullopt;
}

int FighterHooks::controlFieldFramesLeft() {
  return 0;
}

void FighterHooks::createDebris(FightObject&, const DebrisPart& part) {
  DeadBodyObject::fly(part);
}

void FighterHooks::dropGood(FightObject&, const GoodDrop& drop) {
  GoodObject::drop(drop);
}

void FighterHooks::launchFlyers(FightObject& launcher, int set) {
  ParticleObject::launchSet(&launcher, &launcher, set);
}

void FighterHooks::createAfterImage(GameObject& object, int tenths) {
  AfterImage::leave(object, tenths);
}

}  // namespace moq
