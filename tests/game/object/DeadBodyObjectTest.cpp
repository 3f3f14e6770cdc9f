// Debris: the throw a part starts with, its flight under gravity and slow motion, the bounce off the
// ground (hard landings bounce, soft ones stop and fade once, then the part leaves the world), the walls
// of the map and the walkable band, the pause, and the parts a breaking fighter leaves.
#include "game/object/DeadBodyObject.h"

#include <gtest/gtest.h>

#include "game/object/FighterHooks.h"
#include "tests/game/object/FighterFixture.h"

namespace {

using moq::DeadBodyObject;

class DeadBodyObjectTest : public fighter_test::FighterFixture {
 protected:
  // A part standing in the world at (x, depth) and height, with the given speeds, not yet thrown.
  engine::RefPtr<DeadBodyObject> part(engine::Vec2 at, float height, float up, float x = 0, float depth = 0) {
    engine::RefPtr<DeadBodyObject> body = DeadBodyObject::create();
    body->position = at;
    body->height = height;
    body->initAfterCreate();
    body->floating = true;
    body->speedZ = up;
    body->speedX = x;
    body->speedY = depth;
    scene().addChild(body);
    return body;
  }
};

TEST_F(DeadBodyObjectTest, TheThrowScalesItsValuesAndADownwardThrowTenTimesMore) {
  struct Case {
    int up, x, depth;
    float speedZ, speedX, speedY;
  };
  const Case cases[] = {
      {-5, 4, 3, -9.5f, 6.0f, 4.5f},
      {2, -2, 0, 38.0f, -3.0f, 0.0f},
      {0, 0, -1, 0.0f, 0.0f, -1.5f},
  };
  for (const Case& c : cases) {
    engine::RefPtr<DeadBodyObject> body = DeadBodyObject::create();
    body->initAfterCreate();
    body->accelZ = 3.0f;
    body->setFloating(true, c.up, c.x, c.depth);
    EXPECT_TRUE(body->floating);
    EXPECT_FLOAT_EQ(body->speedZ, c.speedZ) << c.up;
    EXPECT_FLOAT_EQ(body->speedX, c.speedX) << c.up;
    EXPECT_FLOAT_EQ(body->speedY, c.speedY) << c.up;
    EXPECT_EQ(body->accelZ, 0.0f);
    // The sideways speeds add to what the part had.
    body->setFloating(true, c.up, c.x, c.depth);
    EXPECT_FLOAT_EQ(body->speedX, 2 * c.speedX) << c.up;
    // It turns 10 to 15 degrees a frame, either way.
    EXPECT_GE(std::abs(body->spin), 10);
    EXPECT_LE(std::abs(body->spin), 15);
  }
}

TEST_F(DeadBodyObjectTest, InTheAirItFallsFasterEveryFrameTurnsAndMoves) {
  engine::RefPtr<DeadBodyObject> body = part({500, 250}, -100, -6, 2, 1);
  frame();
  EXPECT_FLOAT_EQ(body->height, -106.0f);
  EXPECT_FLOAT_EQ(body->speedZ, -5.99f);
  EXPECT_FLOAT_EQ(body->accelZ, 0.05f);
  EXPECT_EQ(body->position, engine::Vec2(502, 251));
  EXPECT_FLOAT_EQ(body->sprite->rotation(), static_cast<float>(body->spin));
  EXPECT_EQ(body->engine::Node::position(), engine::Vec2(502, 480 - 251));
  EXPECT_EQ(body->sprite->position(), engine::Vec2(0, 106));
  frame();
  EXPECT_FLOAT_EQ(body->speedZ, -5.99f + 0.01f + 0.05f);
  EXPECT_FLOAT_EQ(body->accelZ, 0.1f);

  // Slow motion scales the fall and the gravity, not the sideways move.
  moq::GameManager::getInstance().setSlowMotion(0, 100, 0.5f);
  const float height = body->height;
  const float speed = body->speedZ;
  frame();
  EXPECT_FLOAT_EQ(body->height, height + 0.5f * speed);
  EXPECT_EQ(body->position, engine::Vec2(506, 253));

  // Nothing while the fight stands.
  moq::GameManager::getInstance().pause(moq::GameManager::PauseProtection);
  const engine::Vec2 at = body->position;
  frames(3);
  EXPECT_EQ(body->position, at);
}

TEST_F(DeadBodyObjectTest, AHardLandingBouncesAndASoftOneStopsAndFadesOnceThenThePartIsGone) {
  // Landing at 25: back up at a tenth of the speed, a third sideways, depth over 2.1.
  engine::RefPtr<DeadBodyObject> hard = part({500, 250}, 0.5f, 25, 9, 4.2f);
  hard->doFloatingLogic();
  EXPECT_TRUE(hard->floating);
  EXPECT_FLOAT_EQ(hard->height, -2.5f);
  EXPECT_FLOAT_EQ(hard->speedZ, -2.5f + 0.01f);
  EXPECT_FLOAT_EQ(hard->speedX, 3.0f);
  EXPECT_FLOAT_EQ(hard->speedY, 2.0f);
  EXPECT_EQ(hard->runningActionCount(), 0u);

  // Landing at 9: it stays down and fades.
  engine::WeakRef<DeadBodyObject> soft;
  {
    engine::RefPtr<DeadBodyObject> body = part({700, 250}, 0.5f, 9, 5, 1);
    soft = body.get();
  }
  frame();
  ASSERT_FALSE(soft.expired());
  EXPECT_FALSE(soft.get()->floating);
  EXPECT_EQ(soft.get()->speedX, 0.0f);
  EXPECT_EQ(soft.get()->position, engine::Vec2(700, 250));
  EXPECT_EQ(soft.get()->runningActionCount(), 1u);
  // Halfway through it is darker and fainter, and the fade was not started over meanwhile.
  frames(45);
  ASSERT_FALSE(soft.expired());
  EXPECT_LT(soft.get()->opacity(), 160);
  EXPECT_LT(soft.get()->color().r, 160);
  EXPECT_EQ(soft.get()->runningActionCount(), 1u);
  frames(50);
  EXPECT_TRUE(soft.expired());
}

TEST_F(DeadBodyObjectTest, TheMapEdgesAndTheWalkableBandThrowItBack) {
  struct Case {
    const char* what;
    engine::Vec2 at;
    float x, depth, slow;
    float speedX, speedY;
  };
  const Case cases[] = {
      {"the left edge", {5, 250}, -5, 0, 1, 5, 0},
      {"the right edge", {1995, 250}, 4, 0, 1, -4, 0},
      {"the top of the band", {500, 102}, 0, -4, 1, 0, 4},
      {"the bottom of the band", {500, 398}, 0, 3, 1, 0, -3},
      // Under slow motion the speed shrinks for good.
      {"a wall in slow motion", {5, 250}, -5, 0, 0.5f, 2.5f, 0},
      {"well inside", {500, 250}, 5, 5, 1, 5, 5},
  };
  for (const Case& c : cases) {
    freshLevel();
    if (c.slow != 1) moq::GameManager::getInstance().setSlowMotion(0, 100, c.slow);
    engine::RefPtr<DeadBodyObject> body = part(c.at, -100, 0, c.x, c.depth);
    body->doFloatingLogic();
    EXPECT_FLOAT_EQ(body->speedX, c.speedX) << c.what;
    EXPECT_FLOAT_EQ(body->speedY, c.speedY) << c.what;
  }
}

TEST_F(DeadBodyObjectTest, ABreakLeavesCopiesOfThePartsThatJoinTheWorldOnTheNextTurn) {
  engine::RefPtr<engine::ImageNode> shown = engine::ImageNode::create("vfs/fighter.png");
  ASSERT_TRUE(shown);
  shown->setFlippedX(true);
  shown->setRotation(30);
  moq::DebrisPart broken;
  broken.picture = shown;
  broken.position = {400, 240};
  broken.height = -60;
  broken.up = -4;
  broken.x = 3;
  broken.spin = 2;  // thrown as the depth speed
  moq::FighterHooks base;
  base.createDebris(*moq::FightObject::create(), broken);
  moq::DebrisPart bare = broken;
  bare.picture = nullptr;
  base.createDebris(*moq::FightObject::create(), bare);
  EXPECT_TRUE(scene().children().empty());
  frame();

  std::vector<DeadBodyObject*> parts;
  for (const auto& child : scene().children())
    if (auto* body = dynamic_cast<DeadBodyObject*>(child.get())) parts.push_back(body);
  ASSERT_EQ(parts.size(), 2u);
  DeadBodyObject& copy = *parts[0];
  EXPECT_EQ(copy.getObjectTypeString(), "deadBodyObject");
  ASSERT_NE(copy.sprite, shown);
  EXPECT_EQ(copy.sprite->texture(), shown->texture());
  EXPECT_TRUE(copy.sprite->isFlippedX());
  // Where the part stood, thrown; it flies from the frame after.
  EXPECT_FLOAT_EQ(copy.speedZ, -4 * 1.9f);
  EXPECT_FLOAT_EQ(copy.speedX, 4.5f);
  EXPECT_FLOAT_EQ(copy.speedY, 3.0f);
  EXPECT_EQ(copy.position, engine::Vec2(400, 240));
  EXPECT_EQ(copy.height, -60.0f);
  frame();
  EXPECT_EQ(copy.position, engine::Vec2(404.5f, 243));
  // Without a picture it shows nothing and flies all the same.
  EXPECT_EQ(parts[1]->sprite->texture(), nullptr);
  EXPECT_EQ(parts[1]->position, copy.position);
  // Debris are never struck: they join none of the registry's lists.
  EXPECT_TRUE(kx::GameObjectManager::getInstance().activedObjects.empty());
  EXPECT_TRUE(kx::GameObjectManager::getInstance().allObjects.empty());
}

}  // namespace
