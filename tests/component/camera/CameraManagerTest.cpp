/*
 * Steps the camera singleton by hand and checks its zoom, shakes, lock rectangle and link to the
 * world node. Zoom advances in updateCamera and is passed on to the world node's scale, while the
 * shakes advance in doLogic after active() has been called. The fixture makes a fresh camera for a
 * test, hangs a new world node on it and keeps the owning reference itself, because the camera
 * holds the node weakly.
 */
#include "component/camera/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using kx::CameraManager;

class CameraManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first: the node below must be attached to the new camera, not to one about
    // to be dropped.
    CameraManager::resetInstance();
    world = CameraManager::createWorldNode();
    camera().worldNode = world.get();
  }
  void TearDown() override { CameraManager::resetInstance(); }
  static CameraManager& camera() { return CameraManager::getInstance(); }

  // The scale after each of n zoom steps.
  std::vector<float> steps(int n) {
    std::vector<float> scales;
    for (int i = 0; i < n; ++i) {
      camera().updateCamera(false);
      scales.push_back(camera().scale);
      // Checked on every step, so a zoom that changed the camera's number without reaching the
      // node would fail here.
      EXPECT_EQ(world->scaleX(), camera().scale);
    }
    return scales;
  }

  engine::RefPtr<engine::Node> world;
};

TEST_F(CameraManagerTest, ZoomCycleRampsInHoldsAndRampsBack) {
  // Zoom to 2.0 with 4 frames in, 2 held and 2 out. The ramp in adds (2.0 - 1.0) / 4 = 0.25 a
  // frame.
  camera().setCameraScaleTo(2.0f, 4, 2, 2);
  EXPECT_EQ(camera().scaleState, CameraManager::ScaleIn);
  // A ramp of n frames shows the start value first and reaches the end on the (n + 1)-th step.
  EXPECT_EQ(steps(5), (std::vector<float>{1.0f, 1.25f, 1.5f, 1.75f, 2.0f}));
  EXPECT_EQ(camera().scaleState, CameraManager::ScaleHold);
  // Two held frames, the step into ScaleOut, then the ramp back from 2.0.
  EXPECT_EQ(steps(3), (std::vector<float>{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(camera().scaleState, CameraManager::ScaleOut);
  EXPECT_EQ(steps(3), (std::vector<float>{2.0f, 1.5f, 1.0f}));
  EXPECT_EQ(camera().scaleState, CameraManager::ScaleIdle);
  EXPECT_EQ(steps(1), (std::vector<float>{1.0f}));
}

TEST_F(CameraManagerTest, SingleZoomPhaseHoldsUntilReleased) {
  // This overload starts one phase and takes no hold length. A ramp of 0 frames reaches 2.0 on the
  // first step, and the hold then lasts until a ScaleOut call.
  camera().setCameraScaleTo(CameraManager::ScaleIn, 0, 2.0f);
  EXPECT_EQ(steps(1), (std::vector<float>{2.0f}));
  EXPECT_EQ(steps(50), std::vector<float>(50, 2.0f));
  EXPECT_EQ(camera().scaleState, CameraManager::ScaleHold);

  camera().setCameraScaleTo(CameraManager::ScaleOut, 2, 1.0f);
  EXPECT_EQ(steps(3), (std::vector<float>{2.0f, 1.5f, 1.0f}));
  EXPECT_EQ(camera().scaleState, CameraManager::ScaleIdle);
}

TEST_F(CameraManagerTest, ZoomToZeroOrLessIsIgnored) {
  // With zero frames the scale is 1.5 at once, without an updateCamera step. The state it leaves
  // is recorded rather than assumed, as only its staying the same matters below.
  camera().setCameraScaleTo(1.5f, 0, 0, 0);
  const CameraManager::CameraScaleState state = camera().scaleState;
  for (float scale : {0.0f, -1.0f}) {
    camera().setCameraScaleTo(scale, 0, 10, 10);
    camera().setCameraScaleTo(CameraManager::ScaleIn, 0, scale);
  }
  EXPECT_EQ(camera().scaleState, state);
  EXPECT_EQ(camera().scale, 1.5f);
  EXPECT_EQ(camera().targetScale, 1.5f);
}

TEST_F(CameraManagerTest, HitShakeDecaysEveryThirdFrameAndChangesSide) {
  camera().active();
  camera().startShake(10, -4);
  std::vector<int> xs, ys;
  for (int frame = 0; frame < 36; ++frame) {
    camera().doLogic();
    // The shake moves on every third frame, so the samples are taken at frames 2, 5, 8 and so on.
    // At each move the sign flips and the size drops by one: 10 becomes -9, then 8, while -4
    // becomes 3, then -2. The axes run out separately, y at the fourth sample and x at the tenth.
    if (frame % 3 == 2) {
      xs.push_back(camera().shakeX);
      ys.push_back(camera().shakeY);
    }
  }
  EXPECT_EQ(xs, (std::vector<int>{-9, 8, -7, 6, -5, 4, -3, 2, -1, 0, 0, 0}));
  EXPECT_EQ(ys, (std::vector<int>{3, -2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(camera().isShaking);

  camera().inactive();
  camera().startShake(5, 0);
  for (int frame = 0; frame < 10; ++frame) camera().doLogic();
  EXPECT_EQ(camera().shakeX, 5);  // an inactive camera stands still
}

TEST_F(CameraManagerTest, RandomShakeDrawsEveryThirdFrameThenStops) {
  camera().active();
  engine::Random::game().setSeed(7);
  camera().startRandomShake(5, 30);
  // Had either call replaced the running shake, the count of 31 frames below would be different.
  camera().startRandomShake(0, 99);  // a zero value starts nothing
  camera().startRandomShake(9, 0);
  int frames = 0;
  // The counter runs from 30 down to 0 inclusive, which makes 31 frames. The frame that starts at
  // 0 puts the offsets back to zero.
  while (camera().randomShakeFrames >= 0) {
    const int remaining = camera().randomShakeFrames;
    camera().doLogic();
    ++frames;
    EXPECT_GE(camera().randomShakeX, -5);
    EXPECT_LE(camera().randomShakeX, 5);
    EXPECT_GE(camera().randomShakeY, -5);
    EXPECT_LE(camera().randomShakeY, 5);
    if (remaining == 0) {
      EXPECT_EQ(camera().randomShakeX, 0);
      EXPECT_EQ(camera().randomShakeY, 0);
    }
  }
  EXPECT_EQ(frames, 31);
  // Eleven pairs of draws (at 30, 27, ..., 3 and 0) and no more: the game's random sequence goes on
  // exactly where a generator with the same seed does after 22 draws.
  engine::Random reference(7);
  for (int i = 0; i < 22; ++i) reference.uniformInt(0, 10);
  EXPECT_EQ(engine::Random::game().next(), reference.next());
}

TEST_F(CameraManagerTest, LockRectangleIsWidenedAndKeptOnTheMap) {
  // The lock is 400 wide, less than the 854 of the view, so it grows to 854. It must also end by
  // the map's right edge, which puts its left side at 2000 - 854 = 1146.
  camera().lockTo(3, {1500, 200, 400, 100}, 2000);
  EXPECT_EQ(camera().limitMode, 3);
  EXPECT_EQ(camera().limitRect, engine::Rect(1146, 0, 854, 100));
  // Already wider than the view, so the width stays 1000 and just the left side moves, from -50 to
  // 0.
  camera().lockTo(1, {-50, 0, 1000, 0}, 2000);
  EXPECT_EQ(camera().limitRect, engine::Rect(0, 0, 1000, 0));
  camera().unlock();
  EXPECT_EQ(camera().limitMode, 0);
  EXPECT_EQ(camera().limitRect, engine::Rect());
}

TEST_F(CameraManagerTest, WorldNodeIsHeldWeakly) {
  camera().setCameraScaleTo(2.0f, 0, 0, 0);
  EXPECT_EQ(world->scaleX(), 2.0f);
  // Drops the last owning reference, so the node dies and the camera's pointer must read null.
  world.reset();
  EXPECT_EQ(camera().worldNode.get(), nullptr);
  camera().setCameraScaleTo(3.0f, 0, 0, 0);
  EXPECT_EQ(camera().scale, 3.0f);
}

}  // namespace
