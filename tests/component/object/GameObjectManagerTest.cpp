/*
 * Checks the registry of game objects through its singleton: building objects from the placements
 * of a scene, listing them in ordered sets and in maps, and taking them out again. The fixture
 * starts each test with fresh singletons, one factory for AI id 7 and an empty root node, so
 * counts begin at zero. Scene data passes through the scene file writer and reader before the
 * manager uses it. Removal has two halves: the registry changes at once, the node tree only when
 * the main task queue is drained.
 */
#include "component/object/GameObjectManager.h"

#include <gtest/gtest.h>

#include "component/camera/CameraManager.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/SceneDataManager.h"
#include "engine/core/TaskQueue.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace {

using kx::BaseObject;
using kx::GameObjectManager;

// An object without an animation: what the registry does with it does not depend on one.
class PlainObject : public BaseObject {
 public:
  static engine::RefPtr<PlainObject> create() { return engine::makeRef<PlainObject>(); }
  engine::Rect getAttackBox() override { return {}; }
  engine::Rect getCollisionBox() override { return {}; }
  // Counted rather than flagged, so that a second call for the same object would also show.
  void initAfterCreate() override { ++initialised; }
  int initialised = 0;
};

// Placements 0..3: classes 0 (AI id 7), 1 (AI id 9, no factory), 0, 2 (AI id 7).
void loadScene() {
  content::SceneFileSource scene;
  scene.classes = {{7, 0, 0, "knight"}, {9, 0, 0, "ghost"}, {7, 0, 0, "archer"}};
  for (int classIndex : {0, 1, 0, 2}) {
    // The placement record has 14 slots; slot 1 selects the class and slot 7 comes back as the x
    // position. The last placement has class 2, so x is 100 + 2 = 102, which the first test
    // expects for the archer.
    std::vector<int16_t> info(14, 0);
    info[1] = static_cast<int16_t>(classIndex);
    info[7] = static_cast<int16_t>(100 + classIndex);
    scene.actors.push_back({{}, 0, info, 0});
  }
  kx::InputStream in(content::writeSceneFile(scene));
  kx::SceneDataManager::getInstance().initWithSceneStream(in, "Scene/test.sc");
}

class GameObjectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The singletons and the queue outlive a test, so they are emptied before the factory and root
    // are set; resetting afterwards would throw both away.
    GameObjectManager::resetInstance();
    kx::SceneDataManager::resetInstance();
    engine::TaskQueue::main().clear();
    manager().registerObjCreateFunc(7, [] { return engine::RefPtr<BaseObject>(PlainObject::create()); });
    manager().setRootNode(root.get());
  }
  void TearDown() override {
    GameObjectManager::resetInstance();
    kx::SceneDataManager::resetInstance();
    kx::CameraManager::resetInstance();
    engine::TaskQueue::main().clear();
  }
  static GameObjectManager& manager() { return GameObjectManager::getInstance(); }

  engine::RefPtr<engine::Node> root = engine::Node::create();
};

TEST_F(GameObjectManagerTest, CreatesThePlacedObjectsThatHaveAFactory) {
  loadScene();
  EXPECT_EQ(manager().createGameObjectByAIID(9), nullptr);
  EXPECT_EQ(manager().createGameObjectByActorID(-1), nullptr);
  EXPECT_EQ(manager().createGameObjectByActorID(1), nullptr);  // class AI id 9 has no factory
  EXPECT_EQ(manager().createGameObjectByActorID(99), nullptr);

  manager().createAndAddAllSceneGameObejctToSceneNode();
  // Four placements give three objects: number 1 is skipped, yet the others keep their placement
  // index as actor id, hence 0, 2, 3 below.
  ASSERT_EQ(manager().allObjects.size(), 3u);
  EXPECT_EQ(root->children().size(), 3u);
  EXPECT_EQ(manager().sourceObjects.size(), 3u);
  std::vector<int> actors;
  for (const auto& object : manager().allObjects) {
    actors.push_back(object->actorID);
    EXPECT_EQ(static_cast<PlainObject*>(object.get())->initialised, 1);
  }
  EXPECT_EQ(actors, (std::vector<int>{0, 2, 3}));  // creation order
  BaseObject* archer = manager().getSrcObjectByActorID(3);
  ASSERT_NE(archer, nullptr);
  EXPECT_EQ(archer->className, "archer");
  EXPECT_EQ(archer->position, engine::Vec2(102, 0));
  EXPECT_EQ(manager().getSrcObjectByActorID(1), nullptr);
  EXPECT_TRUE(manager().activedObjects.empty());  // objects start inactive

  // A factory registered again replaces the old one.
  manager().registerObjCreateFunc(7, [] { return engine::RefPtr<BaseObject>(); });
  // The new factory returns an empty reference, and creation passes that on as null.
  EXPECT_EQ(manager().createGameObjectByActorID(0), nullptr);
}

TEST_F(GameObjectManagerTest, SetsGoByCreationSerialWhateverTheAddresses) {
  // Fifty objects make it unlikely that the heap addresses happen to follow creation order.
  std::vector<engine::RefPtr<PlainObject>> objects;
  for (int i = 0; i < 50; ++i) objects.push_back(PlainObject::create());
  // Registered backwards; the sets still go in creation order.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    manager().registerActivedGameObject(it->get());
    manager().registerCollidableGameObject(it->get());
  }
  manager().registerActivedGameObject(objects[3].get());  // a set holds an object once
  ASSERT_EQ(manager().activedObjects.size(), 50u);
  size_t i = 0;
  for (const auto& object : manager().activedObjects) EXPECT_EQ(object.get(), objects[i++].get());
  // Each object leaves one set only: object 10 stays collidable, so that set ends at 50 - 1 = 49.
  manager().unRegisterActivedGameObject(objects[10].get());
  manager().unRegisterCollidableGameObject(objects[11].get());
  EXPECT_EQ(manager().activedObjects.count(objects[10].get()), 0u);
  EXPECT_EQ(manager().collidableObjects.count(objects[11].get()), 0u);
  EXPECT_EQ(manager().collidableObjects.size(), 49u);
}

TEST_F(GameObjectManagerTest, RunTimeObjectsLeaveTheSceneOnTheNextTurn) {
  engine::RefPtr<PlainObject> placed = PlainObject::create();
  placed->actorID = 4;
  engine::RefPtr<PlainObject> copy = PlainObject::create();
  copy->actorID = 4;
  // The copy shares actor id 4 with the placed object and differs from it in copySource; it must
  // land in otherObjects and leave source entry 4 to the placed one.
  copy->copySource = 4;
  engine::RefPtr<PlainObject> drop = PlainObject::create();
  engine::WeakRef<PlainObject> dropWatch(drop.get());
  for (BaseObject* object : {static_cast<BaseObject*>(placed.get()), static_cast<BaseObject*>(copy.get()),
                             static_cast<BaseObject*>(drop.get())}) {
    manager().addGameObjectToScene(object);
    manager().registerActivedGameObject(object);
  }
  EXPECT_EQ(manager().sourceObjects.size(), 1u);
  EXPECT_EQ(manager().otherObjects.size(), 2u);  // keyed by actor id: the copy under 4, the drop under -1
  EXPECT_EQ(manager().getSrcObjectByActorID(4), placed.get());

  manager().removeGameObject(drop.get());
  manager().removeGameObject(placed.get());
  EXPECT_EQ(manager().allObjects.size(), 1u);
  EXPECT_EQ(manager().activedObjects.size(), 1u);
  // The drop is still in the scene until the main-thread queue runs; the placed object stays there.
  EXPECT_EQ(drop->parent(), root.get());
  // With the test's own reference gone, the drop lives only as long as the scene or the manager
  // holds it, and the watch shows when the last of them lets go.
  drop.reset();
  engine::TaskQueue::main().drain();
  EXPECT_EQ(placed->parent(), root.get());
  ASSERT_NE(dropWatch.get(), nullptr);  // the registry still lists it in otherObjects
  EXPECT_EQ(dropWatch.get()->parent(), nullptr);

  manager().clear();
  EXPECT_EQ(dropWatch.get(), nullptr);
  EXPECT_TRUE(manager().allObjects.empty());
  EXPECT_TRUE(manager().sourceObjects.empty() && manager().otherObjects.empty());
  EXPECT_EQ(manager().getRootNode(), nullptr);
  manager().addGameObjectToScene(copy.get());  // without a root nothing is added
  EXPECT_TRUE(manager().allObjects.empty());
}

TEST_F(GameObjectManagerTest, ClearStopsTheCameraFollowingTheOldLevel) {
  engine::RefPtr<PlainObject> hero = PlainObject::create();
  // The test still holds hero, so a null focus afterwards comes from clear and not from the object
  // dying.
  kx::CameraManager::getInstance().focusObject = hero.get();
  manager().clear();
  EXPECT_EQ(kx::CameraManager::getInstance().focusObject.get(), nullptr);
}

}  // namespace
