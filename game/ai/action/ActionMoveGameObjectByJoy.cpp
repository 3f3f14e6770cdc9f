/*
 * Converts the held joystick's angle into a facing and a step added to the owner's moveOffset,
 * using the lookup and turn helpers of ActionChangeGameObjectDirByJoy.
 */
#include "game/ai/action/ActionMoveGameObjectByJoy.h"

#include <algorithm>
#include <cmath>

#include "component/object/BaseObject.h"
#include "game/ai/OptSymbol.h"
#include "game/ai/action/ActionChangeGameObjectDirByJoy.h"

namespace moq {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

kx::AIMachine::ActionRet_t ActionMoveGameObjectByJoy::operator()(kx::AINameMachine&, kx::AINameContext& context) const {
  const kx::JoyBaseState* held = ActionChangeGameObjectDirByJoy::heldJoystick(joystick);
  if (!held || !context.owner) return kx::AIMachine::Continue;
  kx::BaseObject& owner = *context.owner;
  ActionChangeGameObjectDirByJoy::turnByAngle(owner, held->angle);
  // A property value loses its fraction here, and the floor of 0 keeps a negative speed from
  // moving the owner backwards.
  const int s = std::max(0, speedProperty < 1 ? speed : truncToInt(owner.getObjectProperty(speedProperty)));
  const float r = float(held->angle) * kRadiansPerDegree;
  owner.moveOffset.x += float(s) * std::sin(r) / 10.0f;
  // With s = 40, angle 0 adds -3 to y, while angle 90 adds 4 to x. The product is formed in 64
  // bits because 3 × s can exceed the int range.
  owner.moveOffset.y += std::cos(r) * float(3 * int64_t(s)) / -40.0f;
  return kx::AIMachine::Continue;
}

}  // namespace moq
