// Action 7 (group ids): deals the blows of the owner's current animation frame to the active objects of
// those groups. The attack is aimed at the groups (GameObject::resetEnemyGroupIDs); -1 in the list aims
// at every side but the owner's own and the neutral group 0, and an owner of group -2 then at everyone.
// The frame acts only on its first update (isKeyFrameDataNeedToDeal), so the AI data may run this action
// on every frame of an attack group.
//
// For every object aimed at, in the registry's order: the pull and skill contact
// (doKeyFrameLogicWithOutCheckSamePlaneTo); then, only for another object that is visible, alive and on
// the owner's plane, the guard and grab test (doKeyFrameLogicWithOnlyCheckSamePlaneTo) and, when the
// attack box meets the object's collision box, the blow (doKeyFrameLogicTo). A box of no size (the
// frame without an attack gives (-1, -1, -1, -1)) meets nothing. When a blow landed,
// doLogicWhenKeyFrameValid runs once. The owner is never aimed at. The owner's attackWithCurrentFrame
// does all this.
#pragma once

#include <vector>

#include "component/ai/AIMachineT.h"
#include "component/ai/AIParams.h"

namespace moq {

class ActionAttackGameObjectByAniAtkSequence {
 public:
  explicit ActionAttackGameObjectByAniAtkSequence(const kx::AIParams& params) : groups(params.getList(0)) {}
  kx::AIMachine::ActionRet_t operator()(kx::AINameMachine& machine, kx::AINameContext& context);

  std::vector<int32_t> groups;
};

}  // namespace moq
