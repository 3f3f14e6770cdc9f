/*
 * Turns the owner to the side its held joystick points to. ActionMoveGameObjectByJoy uses the same
 * two static helpers, so a change to the lookup or the angle ranges alters movement too.
 */
#include "game/ai/action/ActionChangeGameObjectDirByJoy.h"

#include "component/object/BaseObject.h"
#include "game/ai/AIReads.h"

namespace moq {

const kx::JoyBaseState* ActionChangeGameObjectDirByJoy::heldJoystick(int joystick) {
  if (!isJoystickIndex(joystick)) return nullptr;
  const kx::JoyBaseState& held = kx::ControlManager::getInstance().getJoyState(joystick, kx::ControlManager::Held);
  return held.active ? &held : nullptr;
}

void ActionChangeGameObjectDirByJoy::turnByAngle(kx::BaseObject& owner, int angle) {
  // Angles grow clockwise from straight up, so 90 faces right and 270 left; 0, 180 and 360 match
  // neither branch.
  if (angle >= 1 && angle <= 179) {
    owner.setObjectDir(kx::BaseObject::Right);
  } else if (angle >= 181 && angle <= 359) {
    owner.setObjectDir(kx::BaseObject::Left);
  }
}

kx::AIMachine::ActionRet_t ActionChangeGameObjectDirByJoy::operator()(kx::AINameMachine&,
                                                                      kx::AINameContext& context) const {
  const kx::JoyBaseState* held = heldJoystick(joystick);
  if (held && context.owner) turnByAngle(*context.owner, held->angle);
  return kx::AIMachine::Continue;
}

}  // namespace moq
