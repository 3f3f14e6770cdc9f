/*
 * Runs a held spin as a state machine that takes at most one state step per call. doReadyLogic
 * must come before each fresh use, then doLogicByObject once per frame until doEndLogicByObject
 * puts the state back to Starting. spinFrames measures the spin time and feeds both the limit and
 * the bar.
 */
#include "game/skill/SkillCircle.h"

#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "game/data/GameDataId.h"

namespace moq {

namespace {
// Fields of the move's record (game data type 7).
enum : int {
  F_DamagePercent = 0,
  F_StartAnimation = 1,
  F_SpinAnimation = 2,
  F_EndAnimation = 3,
  F_MaxSpinFrames = 4,
  F_BarColor = 5,
};
constexpr int kType = GDT_SkillPhaseCircle;
}  // namespace

void SkillCircle::refreshSkillData(int row) {
  SkillBase::refreshSkillData(row);
  const int record = firstPhaseLink(row, kType);
  damagePercent = percentField(kType, record, F_DamagePercent);
  startAnimation = animationField(kType, record, F_StartAnimation, kx::AniPlayStateOnce);
  spinAnimation = animationField(kType, record, F_SpinAnimation, kx::AniPlayStateOnce);
  endAnimation = animationField(kType, record, F_EndAnimation, kx::AniPlayStateOnce);
  maxSpinFrames = kx::EditorDataManager::getInstance().getValue(kType, record, F_MaxSpinFrames);
  // Writes the member declared in this class, which hides the base one; setBar copies it to the
  // base's shown colour.
  barColor = colorField(kType, record, F_BarColor);
}

void SkillCircle::doReadyLogic() {
  state = Starting;
  spinFrames = 0;
  running = true;
}

void SkillCircle::doLogicByObject(GameObject* user) {
  switch (state) {
    case Starting:
      state = PlayingStart;
      showBar = false;
      spinFrames = 0;
      play(user, startAnimation);
      break;
    case PlayingStart:
      showBar = false;
      if (finished(user)) {
        play(user, spinAnimation);
        state = Spinning;
      }
      break;
    case Spinning: {
      ++spinFrames;
      // This only matters on a frame where the clip is over, so letting go and pressing again
      // within one spin goes unnoticed. With a limit of 60 and a clip found over on frames 25, 50
      // and 75, a held button restarts it twice and frame 75 leads to Stopping.
      const bool keepSpinning = buttonHeld() && spinFrames < maxSpinFrames;
      if (finished(user)) {
        // The spin starts over; when it is to stop, the end follows next frame.
        if (kx::BaseAniPlayer* clip = clipOf(user)) clip->setPlayState(kx::AniPlayStateOnce, true);
        if (!keepSpinning) state = Stopping;
      }
      setBar(maxSpinFrames - spinFrames, maxSpinFrames, barColor);
      break;
    }
    case Stopping:
      doBreakLogic();
      showBar = false;
      cooldownCounter = cooldownFrames;
      play(user, endAnimation);
      state = PlayingEnd;
      break;
    case PlayingEnd:
      showBar = false;
      if (finished(user)) doEndLogicByObject(user);
      break;
    default:
      break;
  }
}

// The fields are still written after the base call, which may drop the user's hold on this skill,
// so the caller must own a reference.
void SkillCircle::doEndLogicByObject(GameObject* user) {
  SkillBase::doEndLogicByObject(user);
  spinFrames = 0;
  state = Starting;
  running = false;
}

}  // namespace moq
