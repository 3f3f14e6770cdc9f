// Approaching and backing away from the run's target: facing, speed, the box gate of the approach, the
// vertical choice of the retreat and the slow motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/ai/AICatalogueFixture.h"

namespace {

using ai_catalogue_test::CatalogueTest;
using ai_catalogue_test::Values;
using kx::BaseObject;

// A fighter whose collision box is set by the test, given relative to its position.
class Boxed : public moq::FightObject {
 public:
  engine::Rect getCollisionBox() override {
    return {position.x + box.origin.x, position.y + box.origin.y, box.size.width, box.size.height};
  }
  engine::Rect box{-10, -5, 20, 10};
};

class MoveByDistance : public CatalogueTest {
 protected:
  MoveByDistance() {
    mover = engine::makeRef<Boxed>();
    mover->position = {100, 200};
    mover->groupID = 2;
    target = engine::makeRef<Boxed>();
    machine.context.owner = mover.get();
  }
  // Places the target and runs the action once in a later run of the group.
  engine::Vec2 step(engine::Vec2 at, const Values& values, int groupFrames = 2) {
    target->position = at;
    context().target = target.get();
    context().groupFrames = groupFrames;
    mover->moveOffset = {};
    EXPECT_EQ(run(8, values), kx::AIMachine::Continue);
    return mover->moveOffset;
  }

  engine::RefPtr<Boxed> mover;
  engine::RefPtr<Boxed> target;
};

// Move mode, facing mode, speed / 10 and the no-vertical flag; the approach closes x only while the
// boxes do not overlap in x, and never overshoots.
TEST_F(MoveByDistance, ApproachesAndBacksAwayAtTheGivenSpeed) {
  const struct {
    const char* what;
    engine::Vec2 target;
    Values values;  // move, face, speed x 10, no vertical, speed property
    BaseObject::Dir facing;
    engine::Vec2 offset;
  } cases[] = {
      {"approach from the left", {200, 210}, {0, 0, 20, 0, 0}, BaseObject::Right, {2, 2}},
      {"approach from the right", {20, 190}, {0, 0, 20, 0, 0}, BaseObject::Left, {-2, -2}},
      {"the last bit of the gap", {100, 200.5f}, {0, 0, 20, 0, 0}, BaseObject::Right, {0, 0.5f}},
      {"no vertical", {200, 210}, {0, 0, 20, 1, 0}, BaseObject::Right, {2, 0}},
      {"boxes touching in x: depth only", {120, 230}, {0, 0, 20, 0, 0}, BaseObject::Right, {0, 2}},
      {"boxes half a pixel apart", {120.5f, 230}, {0, 0, 20, 0, 0}, BaseObject::Right, {2, 2}},
      {"face away while approaching", {200, 200}, {0, 1, 20, 0, 0}, BaseObject::Left, {2, 0}},
      {"keep facing", {20, 200}, {0, 2, 20, 0, 0}, BaseObject::Right, {-2, 0}},
      {"back away from a target on the right", {200, 200}, {1, 0, 35, 1, 0}, BaseObject::Right, {-3.5f, 0}},
      {"back away from a target on the left", {20, 200}, {1, 1, 35, 1, 0}, BaseObject::Right, {3.5f, 0}},
      {"a target straight ahead counts as right", {100, 300}, {1, 0, 35, 1, 0}, BaseObject::Right, {-3.5f, 0}},
      {"another mode only turns", {20, 300}, {4, 0, 35, 0, 0}, BaseObject::Left, {0, 0}},
      {"the speed from a property", {200, 300}, {0, 0, 20, 0, kx::SpRegen}, BaseObject::Right, {4.5f, 4.5f}},
      {"an absent speed property does not move backwards",
       {200, 300},
       {0, 0, 20, 0, kx::Atk},
       BaseObject::Right,
       {0, 0}},
  };
  mover->setObjectProperty(kx::SpRegen, 45);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mover->setObjectDir(BaseObject::Right);
    const engine::Vec2 offset = step(c.target, c.values);
    EXPECT_EQ(mover->dir, c.facing);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-5);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-5);
  }
}

// Backing away moves in depth by a choice drawn at the first run of each group: 0 none, 1 towards the
// viewer, 2 away; kept in between, and always none without vertical moves.
TEST_F(MoveByDistance, TheRetreatsVerticalChoiceIsDrawnOnEnteringAGroup) {
  engine::Random::game().setSeed(11);
  engine::Random probe(11);
  auto action = this->action(8, {1, 0, 10, 0, 0});
  target->position = {200, 200};
  context().target = target.get();
  const auto depthStep = [&](int groupFrames) {
    context().groupFrames = groupFrames;
    mover->moveOffset = {};
    action(machine, context());
    return mover->moveOffset.y;
  };
  EXPECT_EQ(depthStep(2), 0.0f) << "the choice starts as none";
  std::vector<int> seen(3, 0);
  for (int entry = 0; entry < 60; ++entry) {
    const int draw = probe.uniformInt(0, 2);
    const float expected = draw == 0 ? 0.0f : draw == 1 ? 1.0f : -1.0f;
    ++seen[size_t(draw)];
    EXPECT_EQ(depthStep(1), expected) << "entry " << entry;
    EXPECT_EQ(depthStep(2), expected) << "kept";
    EXPECT_EQ(depthStep(9), expected) << "kept";
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);

  // Another block of the same data keeps a choice of its own.
  auto other = this->action(8, {1, 0, 10, 0, 0});
  context().groupFrames = 2;
  mover->moveOffset = {};
  other(machine, context());
  EXPECT_EQ(mover->moveOffset.y, 0.0f);

  auto level = this->action(8, {1, 0, 10, 1, 0});
  for (int entry = 0; entry < 10; ++entry) {
    context().groupFrames = 1;
    mover->moveOffset = {};
    level(machine, context());
    EXPECT_EQ(mover->moveOffset.y, 0.0f);
  }
}

// A slow motion that does not spare the owner's data type slows it; without a target nothing moves and
// the fault is named.
TEST_F(MoveByDistance, SlowMotionScalesTheSpeedAndNoTargetIsLogged) {
  moq::GameManager& driver = moq::GameManager::getInstance();
  driver.setSlowMotion(1, 10, 0.5f);
  mover->dataType = 2;
  EXPECT_NEAR(step({200, 300}, {0, 0, 20, 0, 0}).x, 1.0f, 1e-6);
  mover->dataType = 1;
  EXPECT_NEAR(step({200, 300}, {0, 0, 20, 0, 0}).x, 2.0f, 1e-6) << "spared";

  engine::LogCapture log;
  context().target = nullptr;
  mover->moveOffset = {};
  EXPECT_EQ(run(8, {0, 0, 20, 0, 0}), kx::AIMachine::Continue);
  EXPECT_EQ(run(8, {0, 0, 20, 0, 0}), kx::AIMachine::Continue);
  EXPECT_EQ(mover->moveOffset, engine::Vec2());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"CondDistanceGameObjectGroup Obj:Nullptr"});
}

}  // namespace
