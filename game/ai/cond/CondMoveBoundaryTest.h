// Condition 13 (op, reference): op(reference, distance from the owner to a horizontal boundary). The
// boundary depends on the camera's horizontal lock, with W the map width and L, R the edges of the
// camera's view:
// - no lock: the nearer of 0 and W (0 at equal distance);
// - left edge locked: the farther of L and W (W at equal distance);
// - right edge locked: the farther of 0 and R (R at equal distance);
// - both locked: the farther of L and R (R at equal distance).
// The reference is the left operand: op 3 (>) asks "is the reference beyond the room left?".
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class CondMoveBoundaryTest {
 public:
  explicit CondMoveBoundaryTest(const kx::AIParams& params) : op(params.getInt(0)), reference(params.getInt(1)) {}
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  // The boundary the owner at `x` is measured to.
  static double boundary(double x);

  int op;
  int reference;
};

}  // namespace moq
