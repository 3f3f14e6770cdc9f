/*
 * Answers the AI's questions from the fighter's own state. Nearly every override casts the owner
 * to FightObject on each call and, when that gives null, hands over to the base class by its
 * qualified name, which bypasses virtual dispatch and so cannot call back into the override.
 */
#include "game/ai/FightObjectAIHooks.h"

#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"

namespace moq {

float FightObjectAIHooks::verticalAirSpeed(const kx::BaseObject& owner) {
  const auto* fighter = dynamic_cast<const FightObject*>(&owner);
  return fighter ? fighter->airSpeedZ : AIFighterHooks::verticalAirSpeed(owner);
}

bool FightObjectAIHooks::hasHitSomething(const kx::BaseObject& owner) {
  const auto* fighter = dynamic_cast<const FightObject*>(&owner);
  return fighter ? fighter->keyFrameHit : AIFighterHooks::hasHitSomething(owner);
}

bool FightObjectAIHooks::holdsCaughtObject(const kx::BaseObject& owner) {
  const auto* fighter = dynamic_cast<const FightObject*>(&owner);
  return fighter ? fighter->caughtObject.get() != nullptr : AIFighterHooks::holdsCaughtObject(owner);
}

bool FightObjectAIHooks::useSkill(kx::BaseObject& owner, int skill) {
  auto* fighter = dynamic_cast<FightObject*>(&owner);
  return fighter ? fighter->useSkill(skill) : AIFighterHooks::useSkill(owner, skill);
}

void FightObjectAIHooks::forceLand(kx::BaseObject& owner, kx::AINameMachine& machine) {
  if (auto* fighter = dynamic_cast<FightObject*>(&owner)) {
    // The machine passed in is not used on this path; only the base version below changes its
    // group directly.
    fighter->forceLand();
  } else {
    AIFighterHooks::forceLand(owner, machine);
  }
}

void FightObjectAIHooks::createAndAddObjectShadow(kx::BaseObject& owner, int frames) {
  // Casts to GameObject rather than FightObject, so objects that are not fighters can leave an
  // after-image too; any other owner is ignored.
  if (auto* object = dynamic_cast<GameObject*>(&owner)) FighterHooks::get().createAfterImage(*object, frames);
}

}  // namespace moq
