#include "game/ai/cond/CondObjFloatingTest.h"

#include "component/object/BaseObject.h"
#include "game/ai/AIFighterHooks.h"
#include "game/ai/OptSymbol.h"

namespace moq {

bool CondObjFloatingTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  if (!context.owner || context.owner->getObjectTypeString() != "fightObject") return false;
  return getValueByOptSymbol(op, truncToInt(AIFighterHooks::get().verticalAirSpeed(*context.owner)), reference);
}

}  // namespace moq
