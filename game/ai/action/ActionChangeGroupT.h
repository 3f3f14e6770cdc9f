// Action 0 (group name): switches the machine to the group and ends the run; the new group runs from
// the next run on.
#pragma once

#include <string>

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionChangeGroupT {
 public:
  explicit ActionChangeGroupT(const kx::AIParams& params) : group(params.getString(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext&) const {
    machine.changeGroup(group);
    return kx::AIMachine::Break;
  }

  std::string group;
};

}  // namespace moq
