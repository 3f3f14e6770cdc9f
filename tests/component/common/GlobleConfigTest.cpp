/*
 * Checks the starting values of the configuration singleton, the range setFPS accepts and the
 * building of resource paths. The singleton is reset around each test, because a frame rate set in
 * one would otherwise still be there in the next.
 */
#include "component/common/GlobleConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace {

using kx::GlobleConfig;

class GlobleConfigTest : public testing::Test {
 protected:
  void SetUp() override { GlobleConfig::resetInstance(); }
  void TearDown() override { GlobleConfig::resetInstance(); }
};

TEST_F(GlobleConfigTest, StartsWithTheDesignSizeAndTemplates) {
  const GlobleConfig& config = GlobleConfig::getInstance();
  EXPECT_EQ(config.fps, 60);
  EXPECT_EQ(config.designSize, engine::Size(854, 480));
  EXPECT_EQ(config.halfDesignSize, engine::Size(427, 240));
  EXPECT_EQ(config.aniTickScale, 1.0f);
}

TEST_F(GlobleConfigTest, SetFPSAcceptsOneToSixtyAndSetsTheAnimationInterval) {
  // Has to exist before setFPS is called: the call is not handed the application, yet it changes
  // this object's interval.
  engine::Application app;
  GlobleConfig& config = GlobleConfig::getInstance();
  struct Case {
    int requested;
    int fps;  // after the call
  };
  // The rows run in order on one object. A refused request keeps the rate of the row before it, so
  // 0, 61 and -5 leave 30, and 1000 leaves 60.
  const Case cases[] = {{30, 30}, {0, 30}, {61, 30}, {-5, 30}, {1, 1}, {60, 60}, {1000, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    config.setFPS(c.requested);
    EXPECT_EQ(config.fps, c.fps);
    EXPECT_DOUBLE_EQ(app.animationInterval(), 1.0 / c.fps);
  }
}

TEST_F(GlobleConfigTest, PathsPutTheNameInTheTemplateWhateverItsLengthOrContent) {
  const GlobleConfig& config = GlobleConfig::getInstance();
  EXPECT_EQ(config.getSceneDataPath("101"), "Scene/101.sc");
  EXPECT_EQ(config.getAnimationDataPath("hero1"), "ANIMATION/hero1.actor");
  EXPECT_EQ(config.getSpineAnimationDataPath("ninjia"), "ANIMATION/ninjia.sp");
  EXPECT_EQ(config.getAnimationImagePath("shadow.png"), "vfs/shadow.png");
  // Names are data: no length limit and no format reading of "%" in them.
  const std::string longName(2000, 'x');
  EXPECT_EQ(config.getSceneDataPath(longName), "Scene/" + longName + ".sc");
  EXPECT_EQ(config.getAnimationImagePath("%s%n%x"), "vfs/%s%n%x");
}

}  // namespace
