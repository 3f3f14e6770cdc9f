// Condition 1: the first run after a group change. The AI data plays a group's clip under it, since
// playing it on every run would restart the clip.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondOnEnterGroup {
 public:
  explicit CondOnEnterGroup(const kx::AIParams&) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext& context) const { return context.groupFrames == 1; }
};

}  // namespace moq
