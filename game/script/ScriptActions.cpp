// The factory, and the actions on placed objects: walks, bringing in and taking out, animation changes
// and properties.
#include "game/script/ScriptActions.h"

#include "component/editorData/AniPlayer.h"
#include "component/map/MapManager.h"
#include "component/object/GameObjectManager.h"
#include "game/object/GameManager.h"
#include "game/object/GameObject.h"

namespace moq::scriptAction {

namespace {

// A script gives this property in units of kBurstScale, so a script value of 3 reaches the object
// as 300, whether it is set or changed.
constexpr int kBurstProperty = 23;
constexpr int kBurstScale = 100;

kx::BaseObject* placedObject(int32_t actorID) {
  return kx::GameObjectManager::getInstance().getSrcObjectByActorID(actorID);
}

// One walk of seven values: actor, unused, tile x, tile y, speed, direction, action.
void startWalk(const ScriptActionBase& action, size_t first) {
  // `first` is the index of the walk's first value, so one parameter list can hold several walks.
  // param answers 0 past the end, so a short list reads as zeros rather than failing.
  const int32_t actorID = action.param(first);
  kx::BaseObject* object = placedObject(actorID);
  if (!object) return;
  // Only the low byte is the direction; every value but Left shows the animation unmirrored.
  object->setObjectDir(kx::BaseObject::Dir(uint8_t(action.param(first + 5))));
  // An object without a player or an inner clip still walks; it just keeps its current action. The
  // action value was already lowered by one in createScriptAction.
  if (kx::BaseAniPlayer* clip = object->getAniPlayer() ? object->getAniPlayer()->getInnerPlayer() : nullptr) {
    object->setObjectActionID(action.param(first + 6));
    clip->setPlayState(kx::AniPlayStateLoop, true);
  }
  // Nothing moves here: the target and speed go to GameManager, keyed by actor id.
  const engine::Vec2 target = tileCentre(action.param(first + 2), action.param(first + 3));
  GameManager::getInstance().addMovingData({actorID, target.x, target.y, action.param(first + 4)});
}

template <class Action>
std::shared_ptr<ScriptActionBase> make() {
  return std::make_shared<Action>();
}

}  // namespace

// Halving is whole-number division: with tiles 25 wide, column 3 gives 3 * 25 + 12 = 87.
engine::Vec2 tileCentre(int32_t tx, int32_t ty) {
  const kx::MapManager& map = kx::MapManager::getInstance();
  const int32_t w = map.getTileWidth();
  const int32_t h = map.getTileHeight();
  return {float(tx * w + w / 2), float(ty * h + h / 2)};
}

std::shared_ptr<ScriptActionBase> createScriptAction(const ScriptEntry& entry) {
  std::shared_ptr<ScriptActionBase> action;
  switch (entry.type) {
    case ActionMoveObject:
      action = make<ScriptActionMoveObject>();
      break;
    case ActionTransmit:
      action = make<ScriptActionTransmit>();
      break;
    case ActionAddRoleItem:
      action = make<ScriptActionAddRoleItem>();
      break;
    case ActionDelRoleItem:
      action = make<ScriptActionDelRoleItem>();
      break;
    case ActionSetRoleActionItem:
      action = make<ScriptActionSetRoleActionItem>();
      break;
    case ActionSetRolePropertyValue:
      action = make<ScriptActionSetRolePropertyValue>();
      break;
    case ActionDialog:
      action = make<ScriptActionDialog>();
      break;
    case ActionSetSystemVariate:
      action = make<ScriptActionSetSystemVariate>();
      break;
    case ActionCameraControl:
      action = make<ScriptActionCameraControl>();
      break;
    case ActionMoveCameraToPt:
      action = make<ScriptActionMoveCameraToPt>();
      break;
    case ActionCameraFollowObj:
      action = make<ScriptActionCameraFollowObj>();
      break;
    case ActionMoveCameraToObj:
      action = make<ScriptActionMoveCameraToObj>();
      break;
    case ActionDelayTimer:
      action = make<ScriptActionDelayTimer>();
      break;
    case ActionAutoTeach:
      action = make<ScriptActionAutoTeach>();
      break;
    case ActionMulitMoveObject:
      action = make<ScriptActionMulitMoveObject>();
      break;
    default:
      return nullptr;
  }
  // The values are adjusted in a copy, so the decoded entry stays as it was read.
  std::vector<int32_t> values = entry.values;
  // The group count must go before the loop below, which finds each walk's action at index 6, 13,
  // 20 and so on. With the count still in front, it would lower the direction instead.
  if (entry.type == ActionMulitMoveObject && !values.empty()) values.erase(values.begin());
  if (entry.type == ActionMoveObject || entry.type == ActionMulitMoveObject) {
    // The file holds each walk's action + 1.
    for (size_t last = kScriptWalkValues - 1; last < values.size(); last += kScriptWalkValues) values[last] -= 1;
  }
  // Any nonzero mode becomes 1; an entry with fewer than three values is left alone, and param
  // then answers 0 for the mode.
  if (entry.type == ActionSetRoleActionItem && values.size() > 2) values[2] = values[2] != 0 ? 1 : 0;
  for (int32_t value : values) action->pushData(value);
  return action;
}

int32_t ScriptActionMoveObject::operator()() {
  startWalk(*this, 0);
  return result;
}

int32_t ScriptActionMulitMoveObject::operator()() {
  // Only whole groups start a walk: 16 values start two, and the last two values are ignored.
  for (size_t first = 0; first + kScriptWalkValues <= parameters.size(); first += kScriptWalkValues)
    startWalk(*this, first);
  return result;
}

int32_t ScriptActionAddRoleItem::operator()() {
  kx::BaseObject* object = placedObject(param(0));
  if (!object) return result;
  object->setVisible(true);
  const int32_t tx = param(1);
  const int32_t ty = param(2);
  // Both coordinates must be above 0 to count as a tile. (0, 5) therefore puts the object back at
  // its initPosition, and this action cannot name column 0 or row 0.
  object->position = tx > 0 && ty > 0 ? tileCentre(tx, ty) : object->initPosition;
  // Here 0 means Left and everything else Right, unlike a walk, which casts the value straight to
  // Dir.
  object->setObjectDir(param(3) == 0 ? kx::BaseObject::Left : kx::BaseObject::Right);
  // Other kinds of object are only shown, placed and turned.
  if (auto* scripted = dynamic_cast<GameObject*>(object)) scripted->activateByScript();
  return result;
}

int32_t ScriptActionDelRoleItem::operator()() {
  // The object is hidden, not destroyed, and ScriptActionAddRoleItem shows it again by the same
  // actor id.
  if (kx::BaseObject* object = placedObject(param(0))) object->setVisible(false);
  return result;
}

int32_t ScriptActionSetRoleActionItem::operator()() {
  // The object is not looked up here; the change goes to GameManager under the actor id as given.
  ObjChangeActionData change;
  change.mode = param(2) != 0;
  change.actorID = param(0);
  change.actionID = param(1);
  change.endActionID = param(3);
  change.fifthValue = param(4);
  GameManager::getInstance().addObjChangeActionData(change);
  return result;
}

int32_t ScriptActionSetRolePropertyValue::operator()() {
  // The actor comes last in this action, at index 3, not first as in the others of this file.
  kx::BaseObject* object = placedObject(param(3));
  if (!object) return result;
  const int32_t property = param(0);
  const int32_t value = property == kBurstProperty ? param(2) * kBurstScale : param(2);
  // A nonzero flag sets the property to the value; 0 hands the value to changeObjectProperty
  // instead.
  if (param(1) != 0) {
    object->setObjectProperty(property, float(value));
  } else {
    object->changeObjectProperty(property, float(value));
  }
  return result;
}

}  // namespace moq::scriptAction
