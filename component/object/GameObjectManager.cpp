/*
 * Creates a level's objects from scene data and keeps the lists other code looks them up in. An
 * actor id leads to a class, the class to an AI id, and that id to the factory that makes the
 * object. Factories must therefore be registered, and the root node set, before the level's
 * objects are created. The sets and maps hold references, so an object stays alive while any of
 * them lists it.
 */
#include "component/object/GameObjectManager.h"

#include "component/camera/CameraManager.h"
#include "component/editorData/SceneDataManager.h"
#include "engine/core/TaskQueue.h"

namespace kx {

namespace {

// BySerial is transparent, so the raw pointer is compared by serial without building a RefPtr. The
// lookup reads the object's serial, so the object must still be alive; one that is not listed
// changes nothing.
void eraseFrom(GameObjectManager::ObjectSet& set, BaseObject* object) {
  const auto it = set.find(object);
  if (it != set.end()) set.erase(it);
}

}  // namespace

void GameObjectManager::registerObjCreateFunc(int aiID, Creater creater) {
  creators[aiID] = std::move(creater);
}

// An id registered with an empty function gives nothing, like an unknown id; calling the empty
// std::function would throw.
engine::RefPtr<BaseObject> GameObjectManager::createGameObjectByAIID(int aiID) const {
  const auto it = creators.find(aiID);
  return it != creators.end() && it->second ? it->second() : nullptr;
}

engine::RefPtr<BaseObject> GameObjectManager::createGameObjectByActorID(int actorID) const {
  const SceneDataManager& scene = SceneDataManager::getInstance();
  // An id past the placements has no record: its base information would all read 0, class 0 included.
  if (actorID < 0 || actorID >= scene.getObjectCount()) return nullptr;
  const int aiID = scene.getObjectClassAIID(scene.getObjectBaseInfo(actorID, 1));
  engine::RefPtr<BaseObject> object = createGameObjectByAIID(aiID);
  if (!object) return nullptr;
  object->initWithActorID(actorID);
  // Runs after the placement is read, so an override can rely on the placement's values.
  object->initAfterCreate();
  return object;
}

void GameObjectManager::createAndAddAllSceneGameObejctToSceneNode() {
  const int count = SceneDataManager::getInstance().getObjectCount();
  for (int actorID = 0; actorID < count; ++actorID) {
    if (engine::RefPtr<BaseObject> object = createGameObjectByActorID(actorID)) addGameObjectToScene(object.get());
  }
}

void GameObjectManager::addGameObjectToScene(BaseObject* object) {
  engine::Node* root = rootNode.get();
  if (!object || !root) return;
  root->addChild(object);
  engine::RefPtr<BaseObject> held(object);
  // Only objects stored here are found by getSrcObjectByActorID: actor 7 with copySource -1 is,
  // actor 7 with copySource 3 goes to otherObjects.
  if (object->actorID >= 0 && object->copySource < 0) {
    sourceObjects[object->actorID] = held;
  } else {
    otherObjects[object->actorID] = held;
  }
  allObjects.insert(held);
}

void GameObjectManager::removeGameObject(BaseObject* object) {
  if (!object) return;
  eraseFrom(allObjects, object);
  eraseFrom(activedObjects, object);
  if (object->actorID < 0) {
    engine::RefPtr<BaseObject> held(object);
    // The lambda holds its own reference, so the object survives until the task has run, even if
    // clear() empties the lists first.
    engine::TaskQueue::main().post([held] { held->removeFromParent(); });
  }
}

void GameObjectManager::registerActivedGameObject(BaseObject* object) {
  if (object) activedObjects.insert(engine::RefPtr<BaseObject>(object));
}

void GameObjectManager::unRegisterActivedGameObject(BaseObject* object) {
  if (object) eraseFrom(activedObjects, object);
}

void GameObjectManager::registerCollidableGameObject(BaseObject* object) {
  if (object) collidableObjects.insert(engine::RefPtr<BaseObject>(object));
}

void GameObjectManager::unRegisterCollidableGameObject(BaseObject* object) {
  if (object) eraseFrom(collidableObjects, object);
}

BaseObject* GameObjectManager::getSrcObjectByActorID(int actorID) const {
  const auto it = sourceObjects.find(actorID);
  return it == sourceObjects.end() ? nullptr : it->second.get();
}

// The factories in creators are kept, so they need no new registration for the next level.
void GameObjectManager::clear() {
  allObjects.clear();
  sourceObjects.clear();
  activedObjects.clear();
  collidableObjects.clear();
  otherObjects.clear();
  rootNode.reset();
  counter = 0;
  // The camera must not keep following an object of the level being left.
  CameraManager::getInstance().focusObject.reset();
}

}  // namespace kx
