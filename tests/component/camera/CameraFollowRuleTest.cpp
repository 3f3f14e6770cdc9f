#include "component/camera/CameraFollowRule.h"

#include <gtest/gtest.h>

namespace {

using kx::CameraFollowRule;
using kx::CameraManager;

class CameraFollowRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CameraManager::resetInstance();
    CameraFollowRule::install(camera(), [this] { return map; });
  }
  void TearDown() override { CameraManager::resetInstance(); }
  static CameraManager& camera() { return CameraManager::getInstance(); }

  // Looks at the point as the camera does for a focus point: the centre, then the rule.
  void look(float x, float y, bool smooth) { camera().lookTo({x, y}, smooth); }

  engine::Size map{3200, 480};
};

TEST_F(CameraFollowRuleTest, JumpsToTheWantedViewInsideTheMap) {
  look(1000, 240, false);
  EXPECT_EQ(camera().offsetX, 573);
  EXPECT_EQ(camera().offsetY, 0);
  EXPECT_EQ(camera().viewRect, engine::Rect(573, 0, 854, 480));
  look(10, 100, false);
  EXPECT_EQ(camera().offsetX, 0);
  look(5000, 900, false);
  EXPECT_EQ(camera().offsetX, 3200 - 854);
  EXPECT_EQ(camera().offsetY, 0);
  EXPECT_EQ(camera().centerX, 3200 - 427);
}

TEST_F(CameraFollowRuleTest, MapAsWideAsTheViewNeverScrolls) {
  map = {854, 480};
  for (float x : {0.0f, 427.0f, 2000.0f}) {
    look(x, 240, false);
    EXPECT_EQ(camera().offsetX, 0);
    look(x, 240, true);
    EXPECT_EQ(camera().offsetX, 0);
  }
  // A narrower map: the upper bound wins and the view starts left of the map.
  map = {600, 480};
  look(300, 240, false);
  EXPECT_EQ(camera().offsetX, -254);
}

TEST_F(CameraFollowRuleTest, ZoomMarginsLetTheViewPastTheEdges) {
  camera().scale = 1.5f;
  look(-1000, -1000, false);
  EXPECT_EQ(camera().offsetX, -142);  // -142.33 truncated
  EXPECT_FLOAT_EQ(camera().offsetY, -80);
  look(99999, 99999, false);
  EXPECT_EQ(camera().offsetX, 3200 - 854 + 142);
  EXPECT_FLOAT_EQ(camera().offsetY, 80);
}

TEST_F(CameraFollowRuleTest, SmoothFollowCoversHalfTheWayAtMostSevenAndAHalfAndSettles) {
  look(427 + 300, 240, true);
  std::vector<float> offsets;
  for (int frame = 0; frame < 4; ++frame) {
    offsets.push_back(camera().offsetX);
    look(427 + 300, 240, true);
  }
  EXPECT_EQ(offsets, (std::vector<float>{7.5f, 15.0f, 22.5f, 30.0f}));
  int frames = 0;
  while (camera().offsetX != 300 && frames < 200) {
    look(427 + 300, 240, true);
    ++frames;
  }
  EXPECT_EQ(camera().offsetX, 300);  // snapped once within 0.1
  EXPECT_LT(frames, 60);

  // The leading axis takes the full step, the other its share.
  map = {3200, 960};
  camera().offsetX = camera().offsetY = 0;
  camera().centerX = 427 + 100;
  camera().centerY = 240 + 50;
  camera().updateCamera(true);
  EXPECT_EQ(camera().offsetX, 7.5f);
  EXPECT_EQ(camera().offsetY, 3.75f);
}

TEST_F(CameraFollowRuleTest, ShakeNeverPushesTheViewPastAMapEdge) {
  camera().active();
  look(0, 240, false);
  camera().startShake(10, 0);
  std::vector<float> offsets;
  for (int frame = 0; frame < 30; ++frame) {
    camera().doLogic();
    look(0, 240, true);
    offsets.push_back(camera().offsetX);
  }
  for (float offset : offsets) EXPECT_GE(offset, 0);
  EXPECT_GT(*std::max_element(offsets.begin(), offsets.end()), 0);  // it does shake to the right

  look(99999, 240, false);
  camera().startShake(10, 0);
  for (int frame = 0; frame < 30; ++frame) {
    camera().doLogic();
    look(99999, 240, true);
    EXPECT_LE(camera().offsetX, 3200 - 854);
  }
}

TEST_F(CameraFollowRuleTest, LockKeepsTheViewInsideTheArena) {
  struct Case {
    int mode;
    float lookX;
    float offset;
  };
  // Arena from 1000 to 2000: the view may start between 1000 and 1146.
  for (const Case c : {Case{1, 500, 1000}, Case{1, 2500, 2500 - 427}, Case{2, 2500, 1146}, Case{2, 500, 73},
                       Case{3, 500, 1000}, Case{3, 2500, 1146}, Case{3, 1500, 1073}, Case{0, 500, 73}}) {
    SCOPED_TRACE(c.mode);
    camera().limitMode = c.mode;
    camera().limitRect = {1000, 0, 1000, 0};
    camera().offsetX = c.offset;  // already there: a lock that moves the view would smooth the move
    look(c.lookX, 240, false);
    EXPECT_EQ(camera().offsetX, c.offset);
  }
  // Hitting the lock makes the move smooth even when a jump was asked for.
  camera().limitMode = 3;
  camera().offsetX = 500;
  look(500, 240, false);
  EXPECT_EQ(camera().offsetX, 507.5f);
}

}  // namespace
