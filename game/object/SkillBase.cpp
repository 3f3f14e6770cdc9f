/*
 * Lands a skill's user on the skill's own animation and damage percent.
 */
#include "game/object/SkillBase.h"

#include "component/editorData/AniPlayer.h"
#include "game/object/GameObject.h"

namespace moq {

bool SkillBase::doLogicByObjectUsingSkillToLand(GameObject* user) {
  if (!user || landAnimation.classID < 0 || landAnimation.actionID < 0) return false;
  if (kx::BaseAniPlayer* clip = user->getAniPlayer() ? user->getAniPlayer()->getInnerPlayer() : nullptr) {
    clip->setActionID(landAnimation.actionID);
    clip->setPlayState(landAnimation.playState, true);
  }
  // Reached without a clip too: the damage percent changes and the answer is true though nothing
  // plays.
  user->setObjectProperty(kx::DamagePercent, static_cast<float>(damagePercent));
  return true;
}

}  // namespace moq
