// Action 9: turns the owner towards the run's target; a target at the same x leaves the facing, and
// without a target nothing happens.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/object/BaseObject.h"

namespace moq {

class ActionFaceToTargetObject {
 public:
  explicit ActionFaceToTargetObject(const kx::AIParams&) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    if (!context.owner || !context.target) return kx::AIMachine::Continue;
    const float targetX = context.target->position.x;
    const float ownX = context.owner->position.x;
    if (targetX > ownX) context.owner->setObjectDir(kx::BaseObject::Right);
    if (targetX < ownX) context.owner->setObjectDir(kx::BaseObject::Left);
    return kx::AIMachine::Continue;
  }
};

}  // namespace moq
