/*
 * Drives a level object through its frame and resolves its attacks. Each unpaused update handles
 * the stage script, places the node, ticks the animation and, for the focus object, moves the
 * camera. Attack and collision boxes are worked out on request from the animation's frame, so they
 * follow the direction, position and height of that moment. An attack first stores its target
 * groups in enemyGroupIDs, which isAimedAt then reads for each active object.
 */
#include "game/object/GameObject.h"

#include <algorithm>
#include <cmath>

#include "component/camera/CameraManager.h"
#include "component/editorData/AniPlayer.h"
#include "game/object/ControlFieldObject.h"
#include "game/object/DeadBodyObject.h"
#include "game/object/FightObject.h"
#include "game/object/FighterHooks.h"
#include "game/object/GameManager.h"
#include "game/object/KeyFrameData.h"
#include "game/object/TransmitObject.h"
#include "game/script/ScriptManager.h"

namespace moq {

namespace {

// Bits of placementFlags, each tested on its own: 0x30 gives a visible, fixed object that is no
// obstacle.
constexpr int kVisibleAtStart = 0x10;
constexpr int kFixedFlag = 0x20;
constexpr int kObstacleFlag = 0x02;

}  // namespace

void GameObject::registerObjectClasses(kx::GameObjectManager& manager) {
  manager.registerObjCreateFunc(0, [] { return engine::RefPtr<kx::BaseObject>(FightObject::create()); });
  manager.registerObjCreateFunc(1, [] { return engine::RefPtr<kx::BaseObject>(GameObject::create()); });
  manager.registerObjCreateFunc(2, [] { return engine::RefPtr<kx::BaseObject>(TransmitObject::create()); });
  manager.registerObjCreateFunc(3, [] { return engine::RefPtr<kx::BaseObject>(ControlFieldObject::create()); });
  manager.registerObjCreateFunc(200, [] { return engine::RefPtr<kx::BaseObject>(DeadBodyObject::create()); });
}

engine::Rect GameObject::placeBox(engine::Rect box) const {
  // Negative width means no box; moving it would hide that mark behind ordinary coordinates.
  if (box.size.width < 0) return box;
  // The far edge becomes the near one: x 10 and width 30 turn into -40, so at position.x 200 the
  // box covers 160 to 190.
  if (dir == Left) box.origin.x = -(box.origin.x + box.size.width);
  box.origin.x += position.x;
  box.origin.y += position.y + height;
  return box;
}

engine::Rect GameObject::getAttackBox() {
  // The cache is rewritten by each call, so between calls it holds the last answer, not the
  // present box.
  attackBoxCache = aniPlayer ? placeBox(aniPlayer->getAttackBox()) : engine::Rect(-1, -1, -1, -1);
  return attackBoxCache;
}

engine::Rect GameObject::getCollisionBox() {
  collisionBoxCache = aniPlayer ? placeBox(aniPlayer->getCollisionBox()) : engine::Rect(-1, -1, -1, -1);
  return collisionBoxCache;
}

void GameObject::initAfterCreate() {
  if (!aniPlayer) {
    // The object advances its animation from its own update, one tick per frame.
    aniPlayer = kx::AniPlayer::create(className, actionID, 0, false, kx::AniPlayStateLoop, kx::AniPlayTypeForward);
    if (aniPlayer) addChild(aniPlayer);
  }
  // Runs for a kept player too, so a repeated set-up still applies actionID.
  if (kx::BaseAniPlayer* player = aniPlayer ? aniPlayer->getInnerPlayer() : nullptr) player->setActionID(actionID);
  setVisible((placementFlags & kVisibleAtStart) != 0);
  setObjectProperty(kx::Fixed, (placementFlags & kFixedFlag) ? 1.0f : 0.0f);
  setObjectProperty(kx::Obstacle, (placementFlags & kObstacleFlag) ? 1.0f : 0.0f);
  scheduleUpdate();
}

void GameObject::setDead(bool isDead) {
  BaseObject::setDead(isDead);
  if (getObjectProperty(kx::Obstacle) != 0.0f)
    kx::GameObjectManager::getInstance().unRegisterCollidableGameObject(this);
}

void GameObject::doUpdataPostionLogic() {
  // The node stands at the ground point; the height lifts only the picture, so it is not counted twice.
  setPosition(kx::CameraManager::getInstance().screenPosition(position));
  // Heights above the ground are negative: -50 puts the picture at +50 within the node.
  if (aniPlayer) aniPlayer->setPosition(0.0f, -height);
  // A forced order of 0 counts as forced. Otherwise the depth loses its fraction: 123.9 gives 123.
  const int z = forcedZOrder >= 0 ? forcedZOrder : static_cast<int>(std::trunc(position.y));
  if (localZOrder() != z) setLocalZOrder(z);
}

bool GameObject::isBehindObject(const GameObject* other) const {
  if (!other) return false;
  // Equal x answers false for both directions. With this object at 150, another at 100 facing Left
  // has its back to it.
  return (other->position.x < position.x && other->dir == Left) ||
         (other->position.x > position.x && other->dir == Right);
}

bool GameObject::isAimedAt(const kx::BaseObject* target) const {
  if (!target || target == this) return false;
  const auto listed = [this](int32_t group) {
    return std::find(enemyGroupIDs.begin(), enemyGroupIDs.end(), group) != enemyGroupIDs.end();
  };
  // With -1 listed, the other entries no longer matter. An attacker of group 1 reaches group 2 but
  // not 1 or 0.
  if (listed(-1)) return groupID == -2 || (target->groupID != 0 && target->groupID != groupID);
  return target->groupID != 0 && listed(target->groupID);
}

int GameObject::attackWithCurrentFrame(std::vector<int32_t> groups) {
  const engine::Rect attackBox = getAttackBox();
  // Stored before the early return, so enemyGroupIDs is up to date even when no blow is due, and
  // before the pass that reads it.
  resetEnemyGroupIDs(std::move(groups));
  if (!isKeyFrameDataNeedToDeal()) return 0;
  const int hits = offerAttackToActiveObjects(attackBox, true);
  // Once per attack, not per victim: three hits still make one call.
  if (hits > 0) doLogicWhenKeyFrameValid();
  return hits;
}

int GameObject::offerAttackToActiveObjects(const engine::Rect& attackBox, bool guardAndGrab,
                                           const std::function<void(kx::BaseObject&)>& landed) {
  // A copy: a blow can end a fighter's life, and the dead leave the active set.
  const kx::GameObjectManager::ObjectSet active = kx::GameObjectManager::getInstance().activedObjects;
  int hits = 0;
  for (const engine::RefPtr<kx::BaseObject>& object : active) {
    if (!isAimedAt(object.get())) continue;
    // Comes before the visibility, death and plane tests, so hidden or dead objects still in the
    // copied set are offered this step too.
    doKeyFrameLogicWithOutCheckSamePlaneTo(object.get());
    // Death is tested here because the copied set still holds objects that died earlier in this
    // pass.
    if (!object->isVisible() || object->dead || !checkSamePlane(object.get())) continue;
    if (guardAndGrab) doKeyFrameLogicWithOnlyCheckSamePlaneTo(object.get());
    // The box test stands first, so the blow is tried only on touching boxes, and a hit needs both
    // to succeed.
    if (!keyframe::boxesMeet(attackBox, object->getCollisionBox()) || !doKeyFrameLogicTo(object.get())) continue;
    ++hits;
    if (landed) landed(*object);
  }
  return hits;
}

void GameObject::doScriptLogic() {
  ScriptManager& scripts = ScriptManager::getInstance();
  scripts.scanScript(this);
  scripts.doScriptLogicBy(this);
}

void GameObject::createAndAddObjectShadow(int n) {
  FighterHooks::get().createAfterImage(*this, n);
}

void GameObject::update(float dt) {
  if (GameManager::getInstance().isPaused()) return;
  doScriptLogic();
  doUpdataPostionLogic();
  if (aniPlayer) aniPlayer->update(dt);
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  // The follow rule runs last, after the node was placed with the camera as it stood before.
  if (camera.focusObject.get() == this) camera.doLogicByFocusObj(this);
}

}  // namespace moq
