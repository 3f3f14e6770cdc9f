/*
 * Keeps the state of one placed game object: initWithActorID fills it from the scene's record for
 * an actor id, and the setters change it afterwards. The animation player is optional, and the
 * methods that use it test for null first.
 */
#include "component/object/BaseObject.h"

#include "component/camera/CameraManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/SceneDataManager.h"

namespace kx {

namespace {

// Starts at 1 and does not reuse a number, so a serial tells a new object from a dead one even at
// the same address.
uint64_t nextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

}  // namespace

BaseObject::BaseObject() : serial_(nextSerial()) {}

BaseObject::~BaseObject() = default;

bool BaseObject::initWithActorID(int id) {
  if (id < 0) return false;
  const SceneDataManager& scene = SceneDataManager::getInstance();
  actorID = id;
  classIndex = scene.getObjectBaseInfo(id, 1);
  baseInfo5 = scene.getObjectBaseInfo(id, 5);
  actionID = prevActionID = scene.getObjectBaseInfo(id, 6);
  baseInfo4 = scene.getObjectBaseInfo(id, 4);
  placementFlags = scene.getObjectBaseInfo(id, 2);
  className = scene.getObjectClassName(classIndex);
  position = initPosition = {static_cast<float>(scene.getObjectBaseInfo(id, 7)),
                             static_cast<float>(scene.getObjectBaseInfo(id, 8))};
  // The corners are stored absolute; the box is kept relative to the position.
  const float x1 = static_cast<float>(scene.getObjectBaseInfo(id, 9));
  const float y1 = static_cast<float>(scene.getObjectBaseInfo(id, 10));
  const float x2 = static_cast<float>(scene.getObjectBaseInfo(id, 11));
  const float y2 = static_cast<float>(scene.getObjectBaseInfo(id, 12));
  // Position (100, 200) with corners (80, 150) and (140, 210) gives (-20, -50, 60, 60), so
  // position must be set before this.
  activateBoxRel = engine::Rect(x1 - position.x, y1 - position.y, x2 - x1, y2 - y1);
  dataIndex = scene.getObjectBaseInfo(id, 13);
  dataType = scene.getObjectDataTypeByActorID(id);
  return true;
}

engine::Vec2 BaseObject::getObjectScreenPosition() const {
  return CameraManager::getInstance().screenPosition(position);
}

void BaseObject::setObjectProperty(int id, float value) {
  properties[id] = value;
}

void BaseObject::changeObjectProperty(int id, float delta) {
  const auto it = properties.find(id);
  if (it != properties.end()) it->second += delta;
}

// A property that was never set answers -1, the same as a stored -1.
float BaseObject::getObjectProperty(int id) const {
  const auto it = properties.find(id);
  return it == properties.end() ? -1.0f : it->second;
}

// Worked out at each call: the member alone keeps its old place when the object moves.
engine::Rect BaseObject::getActivateBox() {
  activateBox = engine::Rect(activateBoxRel.origin + position, activateBoxRel.size);
  return activateBox;
}

// Passing false clears the flag but leaves the object hidden.
void BaseObject::setDead(bool isDead) {
  dead = isDead;
  if (isDead) setVisible(false);
}

void BaseObject::setObjectDir(Dir value) {
  dir = value;
  if (aniPlayer) aniPlayer->setFlippedX(value == Left);
}

// Without an inner player nothing changes, actionID included. The previous action is read from the
// player, so a change made there directly is not missed.
void BaseObject::setObjectActionID(int action) {
  kx::BaseAniPlayer* player = aniPlayer ? aniPlayer->getInnerPlayer() : nullptr;
  if (!player) return;
  prevActionID = player->getActionID();
  player->setActionID(action);
  actionID = action;
}

}  // namespace kx
