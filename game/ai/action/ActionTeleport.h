// Action 13 (offset, fixed flag): puts the owner beside the run's target, at the target's depth and at
// the offset along the target's facing (ahead of it for a positive offset). With the fixed flag 0 the
// offset is drawn from 0 .. offset (either sign). The x is a whole number. While a map is loaded the
// place is kept on the map and in the walkable depth band. Without a target nothing happens.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionTeleport {
 public:
  explicit ActionTeleport(const kx::AIParams& params) : offset(params.getInt(0)), fixed(params.getInt(1)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int offset;
  int fixed;
};

}  // namespace moq
