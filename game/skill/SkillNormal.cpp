/*
 * Runs the move as a two-state machine. The first logic call spends the cooldown, starts the
 * animation and sets the damage percent; later calls only wait for the animation to finish, then
 * end the move, which puts the state back to 0 for the next use.
 */
#include "game/skill/SkillNormal.h"

#include "game/data/GameDataId.h"

namespace moq {

namespace {
// Fields of the move's record (game data type 5).
enum : int { F_DamagePercent = 0, F_Animation = 1 };
}  // namespace

void SkillNormal::refreshSkillData(int row) {
  SkillBase::refreshSkillData(row);
  const int record = firstPhaseLink(row, GDT_SkillPhaseNormal);
  damagePercent = percentField(GDT_SkillPhaseNormal, record, F_DamagePercent);
  moveAnimation = animationField(GDT_SkillPhaseNormal, record, F_Animation, kx::AniPlayStateOnce);
}

void SkillNormal::doLogicByObject(GameObject* user) {
  switch (state) {
    case 0:
      state = 1;
      cooldownCounter = cooldownFrames;
      play(user, moveAnimation);
      setDamagePercent(user, damagePercent);
      break;
    case 1:
      if (finished(user)) doEndLogicByObject(user);
      break;
    default:
      break;
  }
}

void SkillNormal::doEndLogicByObject(GameObject* user) {
  SkillBase::doEndLogicByObject(user);
  state = 0;
}

}  // namespace moq
