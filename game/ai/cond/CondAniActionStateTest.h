// Condition 6 (kind): the owner's clip plays in the way `kind` names: 0 once forward, 1 looping forward,
// 2 a once-played action reached its end, 3 stopped, 4 looping in reverse, 5 once in reverse. False
// for any other kind and for an owner without a clip.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondAniActionStateTest {
 public:
  explicit CondAniActionStateTest(const kx::AIParams& params) : kind(params.getInt(0)) {}
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int kind;
};

}  // namespace moq
