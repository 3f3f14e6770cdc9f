// Condition 7 (op, action): op(the action id, the owner's current action id). The action is the pair
// (class, action) of the AI data; a list shorter than two names no action and the condition is false.
// False for an owner without an animation node; a node without a player counts as action 0.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondObjAnimationActionTest {
 public:
  explicit CondObjAnimationActionTest(const kx::AIParams& params);
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int op;
  bool hasAction;
  int actionID;
};

}  // namespace moq
