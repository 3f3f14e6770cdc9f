/*
 * Drives game objects through placement, animation, collision and attack boxes, properties, screen
 * position, targeting, death and camera focus. Tests that need an animation call placed(), which
 * writes a one-actor scene in memory, loads it into the scene data manager and lets the object
 * manager build the object from it. The others use GameObject::create(), which gives an object
 * without an animation player. The managers are singletons shared by the tests, so the fixture
 * resets them before and after each one.
 */
#include "game/object/GameObject.h"

#include <gtest/gtest.h>

#include "component/camera/CameraFollowRule.h"
#include "component/camera/CameraManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/editorData/InputStream.h"
#include "component/editorData/SceneDataManager.h"
#include "game/object/FightObject.h"
#include "tests/component/editorData/AniPlayerFixture.h"
#include "tools/content/formats/SceneFileWriter.h"

namespace {

using kx::BaseObject;
using kx::CameraManager;
using kx::GameObjectManager;
using moq::GameObject;

// Action 0 shows frames 0 and 1 for two ticks each; action 1 frame 1. Frame 0 has the collision box
// (10, 0) to (40, 20) and no attack box (negative width); frame 1 the attack box (-5, -5) to (5, 5).
content::ActorFile boxAnimation() {
  content::ActorFile file;
  file.addImage("box.png");
  file.addClip(0, 0, 0, 8, 8);
  const int collision = file.addCollisionBox(10, 0, 40, 20);
  // Right edge -1 lies left of edge 0, so the stored width is -1, the mark for "no box" that
  // getAttackBox() hands back unchanged.
  const int none = file.addAttackBox(0, 0, -1, 0);
  const int attack = file.addAttackBox(-5, -5, 5, 5);
  content::ActorFile::Part part;
  // Frames refer to their boxes by the indices the add calls returned, so the boxes must be added
  // first.
  file.addFrame({part}, collision, none);
  file.addFrame({part}, collision, attack);
  file.addAction({ani_test::entry(2, 0), ani_test::entry(2, 1)});
  file.addAction({ani_test::entry(1, 1)});
  return file;
}

class GameObjectTest : public ani_test::AniPlayerFixture {
 protected:
  void SetUp() override {
    addAnimation("boxer", boxAnimation());
    addPicture("box.png", 8, 8);
    GameObjectManager::resetInstance();
    CameraManager::resetInstance();
    kx::SceneDataManager::resetInstance();
  }
  void TearDown() override {
    GameObjectManager::resetInstance();
    CameraManager::resetInstance();
    kx::SceneDataManager::resetInstance();
  }

  // Placement 0 of a scene file: class "boxer" (AI id 1) with the given flags, at (x, depth).
  engine::RefPtr<GameObject> placed(int flags, int x, int depth, int action = 0) {
    content::SceneFileSource scene;
    // AI id 1 is registered as the plain GameObject. Id 0 would build a FightObject instead.
    scene.classes = {{1, 0, 0, "boxer"}};
    std::vector<int16_t> info(14, 0);
    info[2] = static_cast<int16_t>(flags);
    info[6] = static_cast<int16_t>(action);
    info[7] = static_cast<int16_t>(x);
    info[8] = static_cast<int16_t>(depth);
    // The activation box is stored as absolute map corners, while the object keeps it relative to
    // its position. For (100, 200) the corners (50, 180) and (170, 240) become origin (-50, -20)
    // and size 120 x 60.
    info[9] = static_cast<int16_t>(x - 50);
    info[10] = static_cast<int16_t>(depth - 20);
    info[11] = static_cast<int16_t>(x + 70);
    info[12] = static_cast<int16_t>(depth + 40);
    scene.actors.push_back({{}, 0, info, 0});
    kx::InputStream in(content::writeSceneFile(scene));
    kx::SceneDataManager::getInstance().initWithSceneStream(in, "Scene/test.sc");
    GameObjectManager& manager = GameObjectManager::getInstance();
    // Class registration and the root node come before creation, which looks up the class by AI id
    // and attaches the new object to that node.
    GameObject::registerObjectClasses(manager);
    manager.setRootNode(&scene_());
    manager.createAndAddAllSceneGameObejctToSceneNode();
    return engine::RefPtr<GameObject>(static_cast<GameObject*>(manager.getSrcObjectByActorID(0)));
  }
  // Inside placed() the local variable `scene` hides the fixture's scene(), so the node is reached
  // through this second name.
  engine::Scene& scene_() { return scene(); }
};

TEST_F(GameObjectTest, PlacementMakesAnAnimatedObject) {
  // These two flags together give a visible, fixed object that is no obstacle; 0x02 alone, further
  // down, gives a hidden obstacle that is not fixed.
  engine::RefPtr<GameObject> object = placed(0x10 | 0x20, 100, 200);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->getObjectTypeString(), "gameObejct");
  EXPECT_EQ(object->className, "boxer");
  EXPECT_EQ(object->position, engine::Vec2(100, 200));
  EXPECT_EQ(object->initPosition, engine::Vec2(100, 200));
  EXPECT_EQ(object->activateBoxRel, engine::Rect(-50, -20, 120, 60));
  object->position = {150, 210};
  // The box travels with the object: 150 - 50 = 100 and 210 - 20 = 190, with the size unchanged.
  EXPECT_EQ(object->getActivateBox(), engine::Rect(100, 190, 120, 60));
  EXPECT_TRUE(object->isVisible());
  EXPECT_EQ(object->getObjectProperty(kx::Fixed), 1.0f);
  EXPECT_EQ(object->getObjectProperty(kx::Obstacle), 0.0f);
  ASSERT_NE(object->getAniPlayer(), nullptr);
  EXPECT_EQ(object->getAniPlayer()->parent(), object.get());

  // The object advances its animation one tick per frame from its own update.
  kx::BaseAniPlayer* player = object->getAniPlayer()->getInnerPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->getSequenceID(), 0);
  // Frame 0 of action 0 lasts two ticks, so the second update moves on to sequence 1.
  frame();
  frame();
  EXPECT_EQ(player->getSequenceID(), 1);

  object->setObjectActionID(1);
  EXPECT_EQ(object->actionID, 1);
  EXPECT_EQ(object->prevActionID, 0);
  EXPECT_EQ(player->getActionID(), 1);

  engine::RefPtr<GameObject> hidden = placed(0x02, 10, 20);
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(hidden->getObjectProperty(kx::Fixed), 0.0f);
  EXPECT_EQ(hidden->getObjectProperty(kx::Obstacle), 1.0f);
}

TEST_F(GameObjectTest, BoxesAreMirroredAndMovedToTheObject) {
  engine::RefPtr<GameObject> object = placed(0x10, 100, 200);
  object->height = -30;
  // Height is added to the depth and is negative above the ground: x = 100 + 10 = 110, y = 200 -
  // 30 + 0 = 170.
  EXPECT_EQ(object->getCollisionBox(), engine::Rect(110, 170, 30, 20));
  EXPECT_EQ(object->getAttackBox(), engine::Rect(0, 0, -1, 0));  // no box: answered as stored
  object->setObjectDir(BaseObject::Left);
  // Mirroring puts the left edge at 100 - 40 = 60 and leaves the vertical alone.
  EXPECT_EQ(object->getCollisionBox(), engine::Rect(60, 170, 30, 20));  // origin -(10 + 30)
  EXPECT_EQ(object->collisionBoxCache, engine::Rect(60, 170, 30, 20));
  object->setObjectActionID(1);
  // The attack box is symmetric about the origin, so facing left does not shift it: x = 100 - 5 =
  // 95, y = 200 - 30 - 5 = 165.
  EXPECT_EQ(object->getAttackBox(), engine::Rect(95, 165, 10, 10));

  engine::RefPtr<GameObject> bare = GameObject::create();
  // Without a player the answer is -1 in all four fields, which differs from the stored "no box"
  // above.
  EXPECT_EQ(bare->getCollisionBox(), engine::Rect(-1, -1, -1, -1));
  EXPECT_EQ(bare->getAttackBox(), engine::Rect(-1, -1, -1, -1));
  bare->setObjectActionID(3);  // needs a player: nothing happens
  EXPECT_EQ(bare->actionID, -1);
}

TEST_F(GameObjectTest, PropertiesAbsentStayAbsent) {
  engine::RefPtr<GameObject> object = GameObject::create();
  // Changing adds to an existing value and does not create a missing one. Since a missing property
  // reads as -1, hasObjectProperty() is what tells it from a stored -1.
  object->changeObjectProperty(kx::Armor, -100);
  EXPECT_FALSE(object->hasObjectProperty(kx::Armor));
  EXPECT_EQ(object->getObjectProperty(kx::Armor), -1.0f);
  object->setObjectProperty(kx::Armor, 500);
  object->changeObjectProperty(kx::Armor, -100);
  EXPECT_EQ(object->getObjectProperty(kx::Armor), 400.0f);
  object->setObjectProperty(kx::Armor, 7);
  EXPECT_EQ(object->getObjectProperty(kx::Armor), 7.0f);
}

TEST_F(GameObjectTest, ScreenPlacementAndDrawOrderFollowTheDepth) {
  engine::RefPtr<GameObject> object = placed(0x10, 300, 250);
  CameraManager::getInstance().offsetX = 100;
  CameraManager::getInstance().offsetY = 5;
  object->position = {300, 250.7f};
  object->height = -40;
  object->doUpdataPostionLogic();
  // The node at the ground point, the picture lifted by the height.
  EXPECT_EQ(object->engine::Node::position(), engine::Vec2(200, 480 - 250.7f + 5));  // the node, not the map point
  EXPECT_EQ(object->getObjectScreenPosition(), engine::Vec2(200, 480 - 250.7f + 5));
  EXPECT_EQ(object->getAniPlayer()->position(), engine::Vec2(0, 40));
  // The draw order is the depth cut to a whole number, 250.7 to 250, until forcedZOrder replaces
  // it.
  EXPECT_EQ(object->localZOrder(), 250);
  object->forcedZOrder = 3;
  object->doUpdataPostionLogic();
  EXPECT_EQ(object->localZOrder(), 3);
}

// "Behind" means the other object has its back to this one: at x = 50 it must face left, at x =
// 150 right. At equal x, facing left does not count.
TEST_F(GameObjectTest, WhoStandsBehindWhom) {
  engine::RefPtr<GameObject> me = GameObject::create();
  me->position = {100, 0};
  struct Case {
    float x;
    BaseObject::Dir dir;
    bool behind;
  };
  for (const Case c :
       {Case{50, BaseObject::Left, true}, Case{50, BaseObject::Right, false}, Case{150, BaseObject::Right, true},
        Case{150, BaseObject::Left, false}, Case{100, BaseObject::Left, false}}) {
    engine::RefPtr<GameObject> other = GameObject::create();
    other->position = {c.x, 0};
    other->dir = c.dir;
    EXPECT_EQ(me->isBehindObject(other.get()), c.behind) << c.x << " " << int(c.dir);
  }
}

TEST_F(GameObjectTest, AttacksAimAtGroups) {
  engine::RefPtr<GameObject> attacker = GameObject::create();
  struct Case {
    int attackerGroup;
    std::vector<int32_t> aimedAt;
    int targetGroup;
    bool hit;
  };
  const Case cases[] = {
      {1, {-1}, 2, true},   {1, {-1}, 1, false},   {1, {-1}, 0, false},  // every other side, never the neutral one
      {-2, {-1}, 0, true},  {-2, {-1}, -2, true},  {-2, {-1}, 5, true},  // group -2 strikes everything
      {1, {2, 3}, 3, true}, {1, {2, 3}, 4, false}, {1, {0}, 0, false},   // listed sides only, never 0
  };
  for (const Case& c : cases) {
    attacker->groupID = c.attackerGroup;
    attacker->resetEnemyGroupIDs(c.aimedAt);
    engine::RefPtr<GameObject> target = GameObject::create();
    target->groupID = c.targetGroup;
    EXPECT_EQ(attacker->isAimedAt(target.get()), c.hit) << c.attackerGroup << " -> " << c.targetGroup;
  }
  // Group -2 with target -1 does hit another member of group -2 in the table above, so the refusal
  // here comes from the identity check and not from the groups.
  attacker->groupID = -2;
  attacker->resetEnemyGroupIDs({-1});
  EXPECT_FALSE(attacker->isAimedAt(attacker.get()));  // itself excluded
}

TEST_F(GameObjectTest, DeadObstaclesStopBlocking) {
  engine::RefPtr<GameObject> object = placed(0x10 | 0x02, 100, 200);
  // Registered by hand so that the empty set below shows setDead() taking the object out.
  GameObjectManager::getInstance().registerCollidableGameObject(object.get());
  object->setDead(true);
  EXPECT_TRUE(object->dead);
  EXPECT_FALSE(object->isVisible());
  EXPECT_TRUE(GameObjectManager::getInstance().collidableObjects.empty());
}

TEST_F(GameObjectTest, CameraFollowsTheFocusObjectWhileItLives) {
  CameraManager& camera = CameraManager::getInstance();
  kx::CameraFollowRule::install(camera, [] { return engine::Size(4000, 480); });
  camera.active();
  engine::RefPtr<GameObject> object = placed(0x10, 1000, 400);
  camera.focusObject = object.get();
  frame();
  // Looked at (1000, 350) smoothly: the first step of 7.5 pixels towards 573. The map is one screen
  // high, so the vertical is settled and its centre rewritten.
  EXPECT_EQ(camera.centerX, 1000);
  // Half of the map height of 480, in place of the 350 that was looked at. Horizontally, 573 is
  // 1000 less half of the 854 wide view.
  EXPECT_EQ(camera.centerY, 240);
  EXPECT_EQ(camera.offsetX, 7.5f);

  // The object goes; the camera lets go of it and looks at its focus point again.
  camera.setFocusPoint({427, 240}, false);
  // The scene, the manager and the local pointer each hold the object, so all three must let go
  // before the weak focus reads as null.
  scene().removeAllChildren();
  GameObjectManager::getInstance().clear();
  object.reset();
  EXPECT_EQ(camera.focusObject.get(), nullptr);
  camera.doLogic();
  // The focus point x = 427 is half the view width, which puts the left edge of the view at 0.
  EXPECT_EQ(camera.offsetX, 0);

  // Held weakly: an object freed while it is the focus is simply gone for the camera.
  engine::RefPtr<GameObject> loose = GameObject::create();
  camera.focusObject = loose.get();
  loose.reset();
  EXPECT_EQ(camera.focusObject.get(), nullptr);
}

TEST(FightObject, IsTheFighterShell) {
  engine::RefPtr<moq::FightObject> fighter = moq::FightObject::create();
  EXPECT_EQ(fighter->getObjectTypeString(), "fightObject");
  // This test runs without the fixture, so it resets the manager itself, before and after use.
  GameObjectManager::resetInstance();
  GameObjectManager& manager = GameObjectManager::getInstance();
  GameObject::registerObjectClasses(manager);
  EXPECT_EQ(manager.createGameObjectByAIID(0)->getObjectTypeString(), "fightObject");
  EXPECT_EQ(manager.createGameObjectByAIID(1)->getObjectTypeString(), "gameObejct");
  GameObjectManager::resetInstance();
}

}  // namespace
