// The registry of a level's objects: it makes them (a factory per class AI id), adds them to the
// scene's object root, and keeps the lists the fight rules go through (every object, the placed ones
// by actor id, the activated ones, the ones that block movement). Sets are ordered by creation serial.
// The registry holds its objects until clear() at the next stage load, so nothing it lists can be
// freed under it; run-time objects it removes leave the scene graph on the next main-thread turn.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "component/common/SingletonT.h"
#include "component/object/BaseObject.h"
#include "engine/core/Ref.h"

namespace kx {

class GameObjectManager : public SingletonT<GameObjectManager> {
 public:
  using ObjectSet = std::set<engine::RefPtr<BaseObject>, BySerial>;
  // Makes a new, initialised object, or nothing.
  using Creater = std::function<engine::RefPtr<BaseObject>()>;

  // Stores or replaces the factory of a class AI id.
  void registerObjCreateFunc(int aiID, Creater creater);
  engine::RefPtr<BaseObject> createGameObjectByAIID(int aiID) const;
  // Nothing for an actor id without a placement or a class without a factory; else the object made by
  // the class's factory, initialised from its placement.
  engine::RefPtr<BaseObject> createGameObjectByActorID(int actorID) const;
  // Makes and adds every placed object of the level's scene data, in placement order.
  void createAndAddAllSceneGameObejctToSceneNode();
  // Adds the object under rootNode and records it; ignored without an object or a root.
  void addGameObjectToScene(BaseObject* object);
  // Forgets it in allObjects and activedObjects; a run-time object also leaves its parent on the next
  // main-thread turn, so that this can be called while the lists are being gone through.
  void removeGameObject(BaseObject* object);
  void registerActivedGameObject(BaseObject* object);
  void unRegisterActivedGameObject(BaseObject* object);
  void registerCollidableGameObject(BaseObject* object);
  void unRegisterCollidableGameObject(BaseObject* object);
  BaseObject* getSrcObjectByActorID(int actorID) const;
  // Empties every list, forgets the root and resets the counter (stage load).
  void clear();

  void setRootNode(engine::Node* node) { rootNode = node; }
  engine::Node* getRootNode() const { return rootNode.get(); }

  engine::WeakRef<engine::Node> rootNode;
  ObjectSet allObjects;
  std::map<int, engine::RefPtr<BaseObject>> sourceObjects;
  ObjectSet activedObjects;
  ObjectSet collidableObjects;
  std::map<int, Creater> creators;
  std::map<int, engine::RefPtr<BaseObject>> otherObjects;
  int32_t counter = 0;

 private:
  friend class SingletonT<GameObjectManager>;
  GameObjectManager() = default;
};

}  // namespace kx
