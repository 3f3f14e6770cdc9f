/*
 * Charges a move through one or more levels while the button is held, then plays the early or full
 * release of the level reached. refreshSkillData builds the ordered levels, doReadyLogic resets a
 * use, and doLogicByObject steps the state once per frame. Both releases go through release, which
 * starts the cooldown and sets the damage, and the end of the clip leads to doEndLogicByObject.
 */
#include "game/skill/SkillHoldPower.h"

#include <algorithm>

#include "component/editorData/BaseAniPlayer.h"
#include "component/editorData/EditorDataManager.h"
#include "game/data/GameDataId.h"

namespace moq {

namespace {
// Fields of a charge level's record (game data type 6).
enum : int {
  F_EarlyDamagePercent = 0,
  F_FullDamagePercent = 1,
  F_StartAnimation = 2,
  F_ChargeAnimation = 3,
  F_EarlyReleaseAnimation = 4,
  F_FullReleaseAnimation = 5,
  F_FramesToFill = 6,
  F_BarColor = 7,
};
constexpr int kType = GDT_SkillPhaseHoldPower;
}  // namespace

void SkillHoldPower::refreshSkillData(int row) {
  SkillBase::refreshSkillData(row);
  std::vector<PhaseLink> links = phaseLinks(row, kType);
  // Levels charge in ascending link order, whatever their order in the row; equal orders keep the
  // row's order.
  std::stable_sort(links.begin(), links.end(),
                   [](const PhaseLink& a, const PhaseLink& b) { return a.order < b.order; });
  levels.clear();
  for (const PhaseLink& link : links) {
    SkillHoldBaseData level;
    level.earlyDamagePercent = percentField(kType, link.record, F_EarlyDamagePercent);
    level.fullDamagePercent = percentField(kType, link.record, F_FullDamagePercent);
    level.startAnimation = animationField(kType, link.record, F_StartAnimation, kx::AniPlayStateOnce);
    level.chargeAnimation = animationField(kType, link.record, F_ChargeAnimation, kx::AniPlayStateLoop);
    level.earlyReleaseAnimation = animationField(kType, link.record, F_EarlyReleaseAnimation, kx::AniPlayStateOnce);
    level.fullReleaseAnimation = animationField(kType, link.record, F_FullReleaseAnimation, kx::AniPlayStateOnce);
    level.framesToFill = kx::EditorDataManager::getInstance().getValue(kType, link.record, F_FramesToFill);
    level.barColor = colorField(kType, link.record, F_BarColor);
    levels.push_back(level);
  }
}

void SkillHoldPower::doReadyLogic() {
  state = Starting;
  chargeFrames = 0;
  levelIndex = 0;
  running = true;
  // A use cut short by a blow or a group change leaves its bar values behind.
  showBar = false;
}

void SkillHoldPower::doLogicByObject(GameObject* user) {
  // A row without charge records has no levels, so the move ends on its first frame without
  // starting a cooldown.
  if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(levels.size())) {
    doEndLogicByObject(user);
    return;
  }
  const SkillHoldBaseData current = levels[static_cast<size_t>(levelIndex)];
  switch (state) {
    case Starting:
      state = WaitingForStart;
      damagePercent = 100;
      chargeFrames = 0;
      play(user, current.startAnimation);
      break;
    case WaitingForStart: {
      const kx::BaseAniPlayer* clip = clipOf(user);
      // The loop test serves the second and later levels: the previous charge clip is still
      // looping then, and the wait passes at once. Those levels skip Starting, so only the first
      // level's start animation is played.
      if (!finished(user) && !(clip && clip->getPlayState() == kx::AniPlayStateLoop)) break;
      setBar(chargeFrames, current.framesToFill, current.barColor);
      if (!buttonHeld()) {
        state = ReleasedEarly;
        break;
      }
      state = Charging;
      // This frame counts as the first of the charge: with framesToFill 30, another 29 frames in
      // Charging fill the level.
      ++chargeFrames;
      play(user, current.chargeAnimation);
      break;
    }
    case Charging:
      ++chargeFrames;
      setBar(chargeFrames, current.framesToFill, current.barColor);
      // Tested before the button, so letting go on the very frame that fills the level still
      // counts as full.
      if (chargeFrames >= current.framesToFill) {
        state = LevelFull;
      } else if (!buttonHeld()) {
        state = ReleasedEarly;
      }
      break;
    case ReleasedEarly:
      showBar = false;
      release(user, current.earlyDamagePercent, current.earlyReleaseAnimation, PlayingEarlyRelease);
      break;
    case LevelFull:
      setBar(chargeFrames, current.framesToFill, current.barColor);
      if (!buttonHeld()) {
        release(user, current.fullDamagePercent, current.fullReleaseAnimation, PlayingFullRelease);
      } else if (levelIndex + 1 < static_cast<int32_t>(levels.size())) {
        chargeFrames = 0;
        ++levelIndex;
        state = WaitingForStart;
      }
      break;
    case PlayingEarlyRelease:
    case PlayingFullRelease:
      showBar = false;
      if (finished(user)) doEndLogicByObject(user);
      break;
    default:
      break;
  }
}

void SkillHoldPower::release(GameObject* user, int32_t percent, const kx::AnimationID& animation, int32_t next) {
  cooldownCounter = cooldownFrames;
  doBreakLogic();
  state = next;
  // Stored as well as set on the user below, because a landing reads the percent from the skill.
  damagePercent = percent;
  play(user, animation);
  setDamagePercent(user, percent);
}

void SkillHoldPower::doEndLogicByObject(GameObject* user) {
  SkillBase::doEndLogicByObject(user);
  chargeFrames = 0;
  levelIndex = 0;
  state = Starting;
  running = false;
}

}  // namespace moq
