#include "game/ai/action/ActionAttackGameObjectByAniAtkSequence.h"

#include "component/object/GameObjectManager.h"
#include "game/object/GameObject.h"

namespace moq {

bool ActionAttackGameObjectByAniAtkSequence::boxesMeet(const engine::Rect& attack, const engine::Rect& collision) {
  const auto hasArea = [](const engine::Rect& box) { return box.size.width > 0 && box.size.height > 0; };
  return hasArea(attack) && hasArea(collision) && attack.intersects(collision);
}

kx::AIMachine::ActionRet_t ActionAttackGameObjectByAniAtkSequence::operator()(kx::AINameMachine&,
                                                                              kx::AINameContext& context) {
  auto* owner = dynamic_cast<GameObject*>(context.owner);
  if (!owner) return kx::AIMachine::Continue;
  const engine::Rect attackBox = owner->getAttackBox();
  owner->resetEnemyGroupIDs(groups);
  // Between two key frames nothing can be struck: no copy of the registry is made.
  if (!owner->isKeyFrameDataNeedToDeal()) return kx::AIMachine::Continue;

  const kx::GameObjectManager::ObjectSet& active = kx::GameObjectManager::getInstance().activedObjects;
  snapshot_.assign(active.begin(), active.end());
  int hits = 0;
  for (const engine::RefPtr<kx::BaseObject>& object : snapshot_) {
    kx::BaseObject* target = object.get();
    if (!owner->isAimedAt(target) || !owner->isKeyFrameDataNeedToDeal()) continue;
    owner->doKeyFrameLogicWithOutCheckSamePlaneTo(target);
    if (!target->isVisible() || target->dead || !owner->checkSamePlane(target)) continue;
    owner->doKeyFrameLogicWithOnlyCheckSamePlaneTo(target);
    if (boxesMeet(attackBox, target->getCollisionBox()) && owner->doKeyFrameLogicTo(target)) ++hits;
  }
  snapshot_.clear();
  if (hits > 0) owner->doLogicWhenKeyFrameValid();
  return kx::AIMachine::Continue;
}

}  // namespace moq
