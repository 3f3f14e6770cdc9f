// Action 3 (group id): puts the owner on that side (see GameObject::isAimedAt for what sides mean).
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/object/BaseObject.h"

namespace moq {

class ActionSetGameObjectGroupID {
 public:
  explicit ActionSetGameObjectGroupID(const kx::AIParams& params) : group(params.getInt(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    if (context.owner) context.owner->groupID = group;
    return kx::AIMachine::Continue;
  }

  int group;
};

}  // namespace moq
