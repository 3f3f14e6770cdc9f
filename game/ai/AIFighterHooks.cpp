/*
 * Holds the process-wide hooks in one shared pointer, which get() dereferences and install()
 * replaces, and supplies the fallback answers that subclasses inherit or call for owners they do
 * not handle.
 */
#include "game/ai/AIFighterHooks.h"

#include "component/object/ObjectProperty.h"
#include "game/object/GameObject.h"

namespace moq {

namespace {

std::shared_ptr<AIFighterHooks>& installed() {
  static std::shared_ptr<AIFighterHooks> hooks = std::make_shared<AIFighterHooks>();
  return hooks;
}

}  // namespace

AIFighterHooks& AIFighterHooks::get() {
  return *installed();
}

void AIFighterHooks::install(std::shared_ptr<AIFighterHooks> hooks) {
  // Drops this holder's share of the previous hooks, so a reference from an earlier get() may
  // dangle; fetch it again for each use.
  installed() = hooks ? std::move(hooks) : std::make_shared<AIFighterHooks>();
}

float AIFighterHooks::verticalAirSpeed(const kx::BaseObject&) {
  return 0.0f;
}

bool AIFighterHooks::hasHitSomething(const kx::BaseObject&) {
  return false;
}

bool AIFighterHooks::holdsCaughtObject(const kx::BaseObject&) {
  return false;
}

void AIFighterHooks::forceLand(kx::BaseObject& owner, kx::AINameMachine& machine) {
  owner.setObjectProperty(kx::AirState, 0.0f);
  if (auto* object = dynamic_cast<GameObject*>(&owner)) object->height = 0.0f;
  machine.changeGroup("land");
}

bool AIFighterHooks::useSkill(kx::BaseObject&, int) {
  return false;
}

void AIFighterHooks::createAndAddObjectShadow(kx::BaseObject&, int) {}

}  // namespace moq
