// The spinning move: a start, then the spin animation over and over while the button is held, up to a
// longest spin; the spin that is playing when the button is let go (or the limit is reached) finishes,
// then the end animation plays. The charge bar shows the spin time left; the cooldown starts at the end
// animation. The move's damage percent applies only through the landing animation.
#pragma once

#include "game/skill/SkillBase.h"

namespace moq {

class SkillCircle : public SkillBase {
 public:
  enum State : int32_t { Starting = 0, PlayingStart = 1, Spinning = 2, Stopping = 3, PlayingEnd = 4 };

  void doLogicByObject(GameObject* user) override;
  void doReadyLogic() override;
  // Also the move's record (game data type 7).
  void refreshSkillData(int row) override;
  void doEndLogicByObject(GameObject* user) override;

  kx::AnimationID startAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  kx::AnimationID spinAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  kx::AnimationID endAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  int32_t maxSpinFrames = 0;
  // The record's colour, which the bar takes while spinning (SkillBase::barColor is the colour shown).
  engine::Color3B barColor = engine::Color3B::white();
  int32_t spinFrames = 0;
  int32_t state = Starting;
};

}  // namespace moq
