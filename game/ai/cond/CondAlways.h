// Condition 0: always holds. Unknown condition types are built as this one.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondAlways {
 public:
  explicit CondAlways(const kx::AIParams&) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext&) const { return true; }
};

}  // namespace moq
