// Condition 8 (joystick, state code, op, reference, minimum angle, maximum angle): the joystick's record
// for the state is active, and then:
// - with op 0, the angle lies strictly between the two limits when a limit is set (minimum above 0 or
//   maximum 1 or more), else nothing more;
// - with any other op, op(strength, reference) and the same angle window when it is set.
// False for an index the control table has no joystick for (none at all when the game data counts 0).
// A joystick's Idle record is always active; the keys W and S give strength 0, so a walk test uses op 0.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/control/ControlManager.h"

namespace moq {

class CondJoyStateTest {
 public:
  explicit CondJoyStateTest(const kx::AIParams& params);
  bool operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int joystick;
  kx::ControlManager::ControlState state;
  int op;
  int reference;
  int minAngle;
  int maxAngle;
};

}  // namespace moq
