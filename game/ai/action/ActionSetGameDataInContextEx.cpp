/*
 * Stores a named integer in the machine's context, outright or added to the stored one, or carries
 * out the forced landing in its place.
 */
#include "game/ai/action/ActionSetGameDataInContextEx.h"

#include <memory>

#include "game/ai/AIFighterHooks.h"
#include "game/ai/OptSymbol.h"

namespace moq {

kx::AIMachine::ActionRet_t ActionSetGameDataInContextEx::operator()(kx::AINameMachine& machine,
                                                                    kx::AINameContext& context) const {
  if (forceLand) {
    if (context.owner) AIFighterHooks::get().forceLand(*context.owner, machine);
    return kx::AIMachine::Continue;
  }
  auto record = std::make_shared<kx::AIContext::DataInGame>();
  // Summed in 64 bits and clamped afterwards, so 2147483647 plus 1 stays 2147483647.
  int64_t value = amount;
  if (mode != 0) {
    const auto stored = context.namedData.find(name);
    // A name stored with a null record counts as 0, like a missing one.
    if (stored != context.namedData.end() && stored->second) value += stored->second->value;
  }
  record->value = clampToInt(value);
  context.set(name, std::move(record));
  return kx::AIMachine::Continue;
}

}  // namespace moq
