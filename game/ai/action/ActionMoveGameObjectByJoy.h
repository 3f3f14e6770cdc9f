// Action 6 (joystick, speed, speed property): turns the owner as ActionChangeGameObjectDirByJoy does, then
// asks to move it the way the held joystick points: s × sin(a) / 10 along x and cos(a) × 3s / −40 in
// depth, so straight up (angle 0) goes away from the viewer. The speed is the parameter, or the owner's
// property of that id when the id is 1 or more; a negative speed (an absent property reads -1) does not
// move. The move is added to the owner's movement offset, which its update applies in the next frame.
#pragma once

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionMoveGameObjectByJoy {
 public:
  explicit ActionMoveGameObjectByJoy(const kx::AIParams& params)
      : joystick(params.getInt(0)), speed(params.getInt(1)), speedProperty(params.getInt(2)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context) const;

  int joystick;
  int speed;
  int speedProperty;
};

}  // namespace moq
