/*
 * Checks that create runs init on a new scene and hands it out with one reference, or destroys it
 * and returns an empty reference when init fails.
 */
#include "component/scene/BaseScene.h"

#include <gtest/gtest.h>

#include "component/common/CreateT.h"

namespace {

class GoodScene : public kx::CreateT<GoodScene, kx::BaseScene> {
 public:
  bool init() override {
    if (!BaseScene::init()) return false;
    initialised = true;
    return true;
  }
  bool initialised = false;
};

class FailingScene : public kx::CreateT<FailingScene, kx::BaseScene> {
 public:
  // The flag lives in the test, because the scene itself is gone by the time the result is
  // checked.
  explicit FailingScene(bool* destroyed_) : destroyed(destroyed_) {}
  ~FailingScene() override { *destroyed = true; }
  bool init() override { return false; }
  bool* destroyed;
};

TEST(BaseScene, CreationRunsInitAndAFailedInitGivesNothing) {
  engine::RefPtr<GoodScene> good = GoodScene::create();
  ASSERT_TRUE(good);
  EXPECT_TRUE(good->initialised);
  EXPECT_EQ(good->referenceCount(), 1u);
  EXPECT_EQ(good->contentSize(), engine::Size(854, 480));

  bool destroyed = false;
  EXPECT_FALSE(FailingScene::create(&destroyed));
  EXPECT_TRUE(destroyed);
}

}  // namespace
