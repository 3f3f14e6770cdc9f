// Action 5 (joystick): turns the owner the way the held joystick points: angles 1 to 179 (right half)
// face right, 181 to 359 face left; straight up or down and angles out of range leave the facing.
// Nothing for a joystick the control table lacks or that is not held.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"
#include "component/control/ControlManager.h"

namespace moq {

class ActionChangeGameObjectDirByJoy {
 public:
  explicit ActionChangeGameObjectDirByJoy(const kx::AIParams& params) : joystick(params.getInt(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  // The joystick's Held record when it is there and active, else null.
  static const kx::JoyBaseState* heldJoystick(int joystick);
  // Turns `owner` by the angle as above.
  static void turnByAngle(kx::BaseObject& owner, int angle);

  int joystick;
};

}  // namespace moq
