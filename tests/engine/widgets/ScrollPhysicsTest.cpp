// Scrolling motion stepped at 60 frames a second: flings, ends, bounce, snapping, timed scrolls.
#include "engine/widgets/ScrollPhysics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::ui {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drags by delta per frame for frames frames, then lets go.
void fling(ScrollPhysics& physics, float delta, int frames) {
  physics.beginDrag();
  for (int i = 0; i < frames; ++i) {
    physics.drag(delta);
    physics.step(kFrame);
  }
  physics.endDrag();
}

int settle(ScrollPhysics& physics, int limit = 1000) {
  int frames = 0;
  while (physics.step(kFrame) && frames < limit) ++frames;
  return frames;
}

TEST(ScrollPhysics, FlingCarriesOnAndComesToRest) {
  ScrollPhysics physics;
  physics.setRange(2000);
  fling(physics, 10, 5);  // 600 pixels a second
  EXPECT_FLOAT_EQ(physics.offset(), 50);
  EXPECT_NEAR(physics.velocity(), 600, 1);
  const int frames = settle(physics);
  EXPECT_LT(frames, 200);
  EXPECT_FALSE(physics.isMoving());
  EXPECT_GT(physics.offset(), 200);  // travelled well past where the finger left it
  EXPECT_LT(physics.offset(), 400);
}

TEST(ScrollPhysics, WithoutInertiaStopsWhereReleased) {
  ScrollPhysics physics;
  physics.setRange(2000);
  physics.setInertia(false);
  fling(physics, 10, 5);
  settle(physics);
  EXPECT_FLOAT_EQ(physics.offset(), 50);
}

TEST(ScrollPhysics, EndsHoldWithoutBounceAndSpringBackWithIt) {
  struct Case {
    bool bounce;
    float whileDragging;
  };
  for (const Case c : {Case{false, 0}, Case{true, -25}}) {
    ScrollPhysics physics;
    physics.setRange(300);
    physics.setBounce(c.bounce);
    physics.beginDrag();
    physics.drag(-50);  // towards before the start
    EXPECT_FLOAT_EQ(physics.offset(), c.whileDragging);
    physics.step(kFrame);
    physics.endDrag();
    settle(physics);
    EXPECT_FLOAT_EQ(physics.offset(), 0);
    // A fling at the far end: it may overshoot with bounce, and rests on the end.
    fling(physics, 80, 5);
    float furthest = 0;
    while (physics.step(kFrame)) furthest = std::max(furthest, physics.offset());
    EXPECT_FLOAT_EQ(physics.offset(), 300);
    if (c.bounce) {
      EXPECT_GT(furthest, 300);
    } else {
      EXPECT_LE(furthest, 300);
    }
  }
}

TEST(ScrollPhysics, SettlesOntoTheSnapTargetInsideTheRange) {
  ScrollPhysics physics;
  physics.setRange(1000);
  physics.setInertia(false);
  physics.setSnap([](float offset) { return std::round(offset / 100) * 100; });
  fling(physics, 13, 5);  // released at 65
  settle(physics);
  EXPECT_FLOAT_EQ(physics.offset(), 100);
  physics.setSnap([](float) { return 5000.0f; });  // a target past the end stops at the end
  fling(physics, 1, 1);
  settle(physics);
  EXPECT_FLOAT_EQ(physics.offset(), 1000);
}

TEST(ScrollPhysics, TimedScrollsAndJumps) {
  ScrollPhysics physics;
  physics.setRange(600);
  physics.scrollTo(600, 0.5f, false);
  for (int i = 0; i < 15; ++i) physics.step(kFrame);
  EXPECT_NEAR(physics.offset(), 300, 0.5);
  EXPECT_NEAR(physics.percent(), 50, 0.1);
  for (int i = 0; i < 15; ++i) physics.step(kFrame);
  EXPECT_FLOAT_EQ(physics.offset(), 600);
  EXPECT_FALSE(physics.isMoving());

  physics.scrollTo(0, 0.5f, true);  // eased out: more than half the way in half the time
  for (int i = 0; i < 15; ++i) physics.step(kFrame);
  EXPECT_LT(physics.offset(), 150);
  physics.jumpTo(-40);
  EXPECT_FLOAT_EQ(physics.offset(), 0);
  physics.jumpTo(NAN);
  EXPECT_FLOAT_EQ(physics.offset(), 0);
  physics.setRange(0);
  EXPECT_FLOAT_EQ(physics.percent(), 0);
}

}  // namespace
}  // namespace engine::ui
