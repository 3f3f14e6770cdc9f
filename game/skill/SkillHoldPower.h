// The charged move: it charges while its button is held, level after level, and is released with the
// button. A release before the current level is full plays that level's early release with its early
// damage percent; a full level rolls into the next one while the button stays held, and waits at the
// last one until the button is let go, then plays the full release with the full damage percent. The
// charge bar shows the current level filling; the cooldown starts at the release.
#pragma once

#include <vector>

#include "game/skill/SkillBase.h"

namespace moq {

// One charge level (a record of game data type 6).
struct SkillHoldBaseData {
  int32_t earlyDamagePercent = 100;
  int32_t fullDamagePercent = 100;
  int32_t framesToFill = 0;
  kx::AnimationID startAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  kx::AnimationID chargeAnimation{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  kx::AnimationID earlyReleaseAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  kx::AnimationID fullReleaseAnimation{-1, -1, 0, true, kx::AniPlayStateOnce, kx::AniPlayTypeForward};
  engine::Color3B barColor = engine::Color3B::white();
};

class SkillHoldPower : public SkillBase {
 public:
  // States of the move.
  enum State : int32_t {
    Starting = 0,
    WaitingForStart = 1,
    Charging = 2,
    ReleasedEarly = 3,
    PlayingEarlyRelease = 4,
    LevelFull = 5,
    PlayingFullRelease = 6,
  };

  // A skill without levels ends at once, playing nothing.
  void doLogicByObject(GameObject* user) override;
  void doReadyLogic() override;
  // Also the levels, one per type-6 link of the row in ascending order of the link's first value; they
  // replace those of the level before.
  void refreshSkillData(int row) override;
  void doEndLogicByObject(GameObject* user) override;

  std::vector<SkillHoldBaseData> levels;
  int32_t levelIndex = 0;
  int32_t chargeFrames = 0;
  int32_t state = Starting;

 private:
  void chargeOrRelease(GameObject* user, const SkillHoldBaseData& current);
  void release(GameObject* user, int32_t percent, const kx::AnimationID& animation, int32_t next);
};

}  // namespace moq
