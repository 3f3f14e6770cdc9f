// The two-part move: a first animation that turns into a second one when its contact, guard or grab
// area touches; without a touch the move ends with the first. A first animation that finishes in the
// frame of the touch ends the move without the second part. The cooldown starts with the move; its
// damage percent applies only through the landing animation.
#pragma once

#include "game/skill/SkillBase.h"

namespace moq {

class SkillTwoPart : public SkillBase {
 public:
  enum State : int32_t { Starting = 0, PlayingFirst = 1, Ending = 2, Turning = 3, PlayingSecond = 4 };

  void doLogicByObject(GameObject* user) override;
  void doReadyLogic() override;
  void setTriggerSpecialLogic() override { triggered = true; }
  // Also the move's record (game data type 8).
  void refreshSkillData(int row) override;
  void doEndLogicByObject(GameObject* user) override;

  kx::AnimationID firstAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  kx::AnimationID secondAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  bool triggered = false;
  int32_t state = Starting;
};

}  // namespace moq
