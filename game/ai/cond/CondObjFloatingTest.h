// Condition 10 (op, reference): the owner is a fighter (its type name is exactly "fightObject": pick-ups,
// flyers and shadow clones are not) and op(vertical air speed, reference). The speed is negative upward.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondObjFloatingTest {
 public:
  explicit CondObjFloatingTest(const kx::AIParams& params) : op(params.getInt(0)), reference(params.getInt(1)) {}
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int op;
  int reference;
};

}  // namespace moq
