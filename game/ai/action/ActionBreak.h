// Action 1: ends the run. The AI data closes a group with it so that the run does not go on into the
// groups after it.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionBreak {
 public:
  explicit ActionBreak(const kx::AIParams&) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext&) const { return kx::AIMachine::Break; }
};

}  // namespace moq
