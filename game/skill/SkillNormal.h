// The plain special move: one animation, played once from the start with the move's damage percent,
// and the move ends when it has finished. The cooldown starts with the move.
#pragma once

#include "game/skill/SkillBase.h"

namespace moq {

class SkillNormal : public SkillBase {
 public:
  void doLogicByObject(GameObject* user) override;
  void doReadyLogic() override { state = 0; }
  // Also the move's record: damage percent and animation.
  void refreshSkillData(int row) override;
  void doEndLogicByObject(GameObject* user) override;

  kx::AnimationID moveAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  int32_t state = 0;  // 0 starting, 1 playing
};

}  // namespace moq
