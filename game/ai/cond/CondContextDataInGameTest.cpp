#include "game/ai/cond/CondContextDataInGameTest.h"

#include "component/object/BaseObject.h"
#include "game/ai/AIFighterHooks.h"
#include "game/ai/AIReads.h"
#include "game/ai/OptSymbol.h"

namespace moq {

namespace {

CondContextDataInGameTest::Observed observedOf(const std::string& name) {
  using Observed = CondContextDataInGameTest::Observed;
  if (name == "_landTest") return Observed::LandTest;
  if (name == "_atkedObj") return Observed::AtkedObj;
  if (name == "_catchedObj") return Observed::CatchedObj;
  return Observed::NamedValue;
}

}  // namespace

CondContextDataInGameTest::CondContextDataInGameTest(const kx::AIParams& params)
    : name(params.getString(0)), op(params.getInt(1)), reference(params.getInt(2)), observed(observedOf(name)) {}

bool CondContextDataInGameTest::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  int value = 0;
  if (observed == Observed::NamedValue) {
    const auto found = context.namedData.find(name);
    if (found == context.namedData.end() || !found->second) return false;
    value = found->second->value;
  } else {
    if (!context.owner) return false;
    const kx::BaseObject& owner = *context.owner;
    switch (observed) {
      case Observed::LandTest:
        value = truncToInt(heightOf(owner));
        break;
      case Observed::AtkedObj:
        value = AIFighterHooks::get().hasHitSomething(owner) ? 1 : 0;
        break;
      default:
        value = AIFighterHooks::get().holdsCaughtObject(owner) ? 1 : 0;
        break;
    }
  }
  return getValueByOptSymbol(op, value, reference);
}

}  // namespace moq
