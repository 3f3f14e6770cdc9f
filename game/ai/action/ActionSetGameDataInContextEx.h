// Action 2 (name, mode, amount): sets the machine's named value to the amount (mode 0) or adds the
// amount to it (any other mode; a name not stored yet counts as 0). The sum stays within the int range.
// Every assignment stores a new record: a condition still holding the old one keeps seeing the old value.
//
// The name "_forceLand" is a command, not a value: the owner lands at once (AI group "land") and nothing
// is stored. The action still answers Continue, so the rest of this run goes on in the group that was
// current, and in the groups after it, until something breaks.
#pragma once

#include <string>

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionSetGameDataInContextEx {
 public:
  explicit ActionSetGameDataInContextEx(const kx::AIParams& params)
      : name(params.getString(0)), mode(params.getInt(1)), amount(params.getInt(2)), forceLand(name == "_forceLand") {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  std::string name;
  int mode;
  int amount;
  bool forceLand;
};

}  // namespace moq
