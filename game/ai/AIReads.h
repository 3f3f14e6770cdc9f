// How the AI catalogues read an object and the player control: the height above the ground (objects
// that are not GameObjects stand on it), the clip that plays the object's animation, and the state code
// of the AI data for the joystick and button conditions.
#pragma once

#include "component/control/ControlManager.h"

namespace kx {
class BaseAniPlayer;
class BaseObject;
}  // namespace kx

namespace moq {

// 0 on the ground, negative above it.
float heightOf(const kx::BaseObject& object);
// The player inside the object's animation node; null without a node or with an empty one.
kx::BaseAniPlayer* clipOf(const kx::BaseObject& object);

// The state code of the joystick and button conditions: 1 Pressed, 2 Released, 3 Held, 4 DoubleTap,
// anything else (0 included) Idle.
kx::ControlManager::ControlState controlStateOfCode(int code);

// The index names a joystick / button of the control table; a negative one never does.
bool isJoystickIndex(int index);
bool isButtonIndex(int index);

}  // namespace moq
