// A skill of the hero: a move the AI data starts by its number, which then plays its animations on the
// hero for as long as it runs. This is the part of a skill the fighter rules talk to: a frame of the
// move, the break when the move is cut short, the trigger when its contact, guard or grab area touches,
// the landing animation of a move that ends in the air, and the cooldown a hit restarts. The skill kinds
// build on it.
#pragma once

#include <cstdint>

#include "component/editorData/AnimationID.h"

namespace moq {

class GameObject;

class SkillBase {
 public:
  virtual ~SkillBase() = default;

  // One frame of the move for the object using it.
  virtual void doLogicByObject(GameObject*) {}
  // The move stops running.
  virtual void doBreakLogic() { running = false; }
  // Its contact, guard or grab area touched.
  virtual void setTriggerSpecialLogic() {}

  // With a landing animation (class and action both 0 or more): the user's clip plays its action with
  // its play state from the start, the user's damage percent becomes the skill's, and the answer is
  // true. Otherwise false, and the user lands as it would without a skill.
  bool doLogicByObjectUsingSkillToLand(GameObject* user);

  kx::AnimationID landAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  int32_t cooldownFrames = 0;
  int32_t cooldownCounter = 0;
  int32_t damagePercent = 100;
  bool running = false;
};

}  // namespace moq
