// Condition 15 (subject, property, base property, op, reference): the property of the run's target
// (subject 1) or of the owner (any other subject), as a percentage of the base property when that id is
// 0 or more; op(value truncated, reference). False without that object, and false when the base
// property is 0 (there is no percentage of nothing).
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondObjPropertyExTest {
 public:
  explicit CondObjPropertyExTest(const kx::AIParams& params)
      : subject(params.getInt(0)),
        property(params.getInt(1)),
        baseProperty(params.getInt(2)),
        op(params.getInt(3)),
        reference(params.getInt(4)) {}
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int subject;
  int property;
  int baseProperty;
  int op;
  int reference;
};

}  // namespace moq
