/*
 * Sets the owner's facing towards or away from the run's target, then adds a step to its
 * moveOffset. Facing and speed are worked out first; the move mode then decides whether the step
 * closes the gap, widens it or is left out. The drawn depth choice is kept in the action between
 * runs, so it holds until a run with groupFrames 1 draws again.
 */
#include "game/ai/action/ActionMoveGameObjectByCondDistanceGameObjectGroup.h"

#include <algorithm>
#include <cmath>

#include "component/ai/AIReportOnce.h"
#include "component/common/Tools.h"
#include "component/object/BaseObject.h"
#include "engine/core/Log.h"
#include "game/object/GameManager.h"

namespace moq {

namespace {

constexpr int kApproach = 0;
constexpr int kBackAway = 1;
constexpr int kFaceAway = 1;
constexpr int kKeepFacing = 2;

// A step of at most `speed` that closes `gap`.
float closingStep(float gap, float speed) {
  if (gap == 0.0f) return 0.0f;
  // The smaller size takes the gap's sign, so a step never overshoots: at speed 5 a gap of -3
  // gives -3 and a gap of -30 gives -5.
  return std::copysign(std::min(std::fabs(gap), speed), gap);
}

}  // namespace

kx::AIMachine::ActionRet_t ActionMoveGameObjectByCondDistanceGameObjectGroup::operator()(kx::AINameMachine&,
                                                                                         kx::AINameContext& context) {
  if (!context.owner || !context.target) {
    // The data moves by a target only under a finding condition; one that does not is a content fault
    // that repeats every frame, so it is named once.
    if (kx::AIReportOnce::getInstance().firstTime("CondDistanceGameObjectGroup")) {
      engine::log("CondDistanceGameObjectGroup Obj:Nullptr");
    }
    return kx::AIMachine::Continue;
  }
  kx::BaseObject& owner = *context.owner;
  kx::BaseObject& target = *context.target;

  if (context.groupFrames == 1) {
    // The draw is made even when noVertical then overrides it, so the flag does not change how
    // many random numbers are used.
    const int draw = kx::Tools::Random(0, 2);
    vertical = draw == 0 ? NoVertical : draw == 1 ? IncreaseDepth : DecreaseDepth;
    if (noVertical) vertical = NoVertical;
  }

  // An equal x counts as the target being on the right, so backing away then steps left.
  const bool targetOnLeft = target.position.x < owner.position.x;
  if (faceMode == kFaceAway) {
    owner.setObjectDir(targetOnLeft ? kx::BaseObject::Right : kx::BaseObject::Left);
  } else if (faceMode != kKeepFacing) {
    owner.setObjectDir(targetOnLeft ? kx::BaseObject::Left : kx::BaseObject::Right);
  }

  const float raw = speedProperty >= 1 ? owner.getObjectProperty(speedProperty) : float(speedX10);
  // Speeds are in tenths: 35 gives 3.5, and a slow motion scale of 0.5 makes that 1.75. A property
  // reading -1 ends up as 0, not as a small step.
  float speed = std::max(0.0f, raw / 10.0f);
  const GameManager& driver = GameManager::getInstance();
  if (driver.isSlowMotionRunning() && owner.dataType != driver.slowMotionSpared) speed *= driver.slowMotionScale;

  if (moveMode == kBackAway) {
    owner.moveOffset.x += targetOnLeft ? speed : -speed;
    if (vertical == DecreaseDepth) owner.moveOffset.y -= speed;
    if (vertical == IncreaseDepth) owner.moveOffset.y += speed;
  } else if (moveMode == kApproach) {
    const engine::Rect own = owner.getCollisionBox();
    const engine::Rect their = target.getCollisionBox();
    // The comparisons are strict, so boxes that just touch in x already end the x approach; the
    // depth step below goes on regardless.
    if (own.maxX() < their.minX() || their.maxX() < own.minX()) {
      owner.moveOffset.x += closingStep(target.position.x - owner.position.x, speed);
    }
    if (!noVertical) owner.moveOffset.y += closingStep(target.position.y - owner.position.y, speed);
  }
  return kx::AIMachine::Continue;
}

}  // namespace moq
