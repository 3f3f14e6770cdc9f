// Action 10: leaves an after-image of the owner that fades over two seconds.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "game/ai/AIFighterHooks.h"

namespace moq {

class ActionCreateObjShadow {
 public:
  explicit ActionCreateObjShadow(const kx::AIParams&) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    if (context.owner) AIFighterHooks::get().createAndAddObjectShadow(*context.owner, 0);
    return kx::AIMachine::Continue;
  }
};

}  // namespace moq
