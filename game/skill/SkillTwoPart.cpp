/*
 * Steps the move through its animations, one state change per logic call. The touch only sets a
 * flag, and PlayingFirst is the one state that reads it, so the second animation starts on the
 * call after the touch is seen.
 */
#include "game/skill/SkillTwoPart.h"

#include "game/data/GameDataId.h"

namespace moq {

namespace {
// Fields of the move's record (game data type 8).
enum : int { F_DamagePercent = 0, F_FirstAnimation = 1, F_SecondAnimation = 2 };
constexpr int kType = GDT_SkillPhaseTwoPart;
}  // namespace

void SkillTwoPart::refreshSkillData(int row) {
  SkillBase::refreshSkillData(row);
  const int record = firstPhaseLink(row, kType);
  damagePercent = percentField(kType, record, F_DamagePercent);
  firstAnimation = animationField(kType, record, F_FirstAnimation, kx::AniPlayStateOnce);
  secondAnimation = animationField(kType, record, F_SecondAnimation, kx::AniPlayStateOnce);
}

void SkillTwoPart::doReadyLogic() {
  triggered = false;
  state = Starting;
}

void SkillTwoPart::doLogicByObject(GameObject* user) {
  switch (state) {
    case Starting:
      state = PlayingFirst;
      cooldownCounter = cooldownFrames;
      play(user, firstAnimation);
      break;
    case PlayingFirst:
      // A flag set before this state is reached still counts, since nothing here clears it on the
      // way.
      if (triggered) state = Turning;
      // Finishing wins over a touch in the same frame.
      if (finished(user)) state = Ending;
      break;
    case Ending:
      doEndLogicByObject(user);
      break;
    case Turning:
      play(user, secondAnimation);
      state = PlayingSecond;
      break;
    case PlayingSecond:
      if (finished(user)) doEndLogicByObject(user);
      break;
    default:
      break;
  }
}

// Clears the touch flag so that it cannot turn the next use, but leaves the state; doReadyLogic
// rewinds that.
void SkillTwoPart::doEndLogicByObject(GameObject* user) {
  SkillBase::doEndLogicByObject(user);
  triggered = false;
}

}  // namespace moq
