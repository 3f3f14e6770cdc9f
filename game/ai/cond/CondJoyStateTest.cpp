#include "game/ai/cond/CondJoyStateTest.h"

#include "game/ai/AIReads.h"
#include "game/ai/OptSymbol.h"

namespace moq {

CondJoyStateTest::CondJoyStateTest(const kx::AIParams& params)
    : joystick(params.getInt(0)),
      state(controlStateOfCode(params.getInt(1))),
      op(params.getInt(2)),
      reference(params.getInt(3)),
      minAngle(params.getInt(4)),
      maxAngle(params.getInt(5)) {}

bool CondJoyStateTest::operator()(kx::AINameMachine&, kx::AINameContext&) const {
  if (!isJoystickIndex(joystick)) return false;
  const kx::JoyBaseState& record = kx::ControlManager::getInstance().getJoyState(joystick, state);
  if (!record.active) return false;
  const bool windowSet = minAngle > 0 || maxAngle >= 1;
  const bool inWindow = !windowSet || (minAngle < record.angle && record.angle < maxAngle);
  if (op == 0) return inWindow;
  return getValueByOptSymbol(op, record.strength, reference) && inWindow;
}

}  // namespace moq
