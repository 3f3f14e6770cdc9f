// Action 12 (mode): turns the owner by the x move asked for this frame: mode 0 faces the way it moves,
// any other mode against it (backing away while facing the foe). No x move leaves the facing.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/object/BaseObject.h"

namespace moq {

class ActionChangeDirByMoveDir {
 public:
  explicit ActionChangeDirByMoveDir(const kx::AIParams& params) : mode(params.getInt(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    if (!context.owner) return kx::AIMachine::Continue;
    const float dx = context.owner->moveOffset.x;
    if (dx == 0.0f || dx != dx) return kx::AIMachine::Continue;
    const bool movesRight = dx > 0.0f;
    context.owner->setObjectDir(movesRight == (mode == 0) ? kx::BaseObject::Right : kx::BaseObject::Left);
    return kx::AIMachine::Continue;
  }

  int mode;
};

}  // namespace moq
