/*
 * Hands the action's group list to the owner's attackWithCurrentFrame; an owner that is absent or
 * not a GameObject fails the cast, and the run simply continues.
 */
#include "game/ai/action/ActionAttackGameObjectByAniAtkSequence.h"

#include "game/object/GameObject.h"

namespace moq {

kx::AIMachine::ActionRet_t ActionAttackGameObjectByAniAtkSequence::operator()(kx::AINameMachine&,
                                                                              kx::AINameContext& context) {
  if (auto* owner = dynamic_cast<GameObject*>(context.owner)) owner->attackWithCurrentFrame(groups);
  return kx::AIMachine::Continue;
}

}  // namespace moq
