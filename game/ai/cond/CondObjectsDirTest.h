// Condition 14 (ignored, relation): where the run's target stands from the owner: relation 0 to its
// left, 1 to its right, 2 behind it in depth (smaller depth), 3 in front (larger depth). False without a
// target and for any other relation. The first parameter is read by nothing.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/object/BaseObject.h"

namespace moq {

class CondObjectsDirTest {
 public:
  explicit CondObjectsDirTest(const kx::AIParams& params) : relation(params.getInt(1)) {}
  bool operator()(kx::AINameMachine&, kx::AINameContext& context) const {
    if (!context.owner || !context.target) return false;
    const engine::Vec2 owner = context.owner->position;
    const engine::Vec2 target = context.target->position;
    switch (relation) {
      case 0:
        return target.x < owner.x;
      case 1:
        return target.x > owner.x;
      case 2:
        return target.y < owner.y;
      case 3:
        return target.y > owner.y;
      default:
        return false;
    }
  }

  int relation;
};

}  // namespace moq
