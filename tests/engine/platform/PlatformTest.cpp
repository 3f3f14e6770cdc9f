/*
 * Checks the loop in Platform::run, first on a platform whose events come from a script, then on
 * HeadlessPlatform with its screenshot. Each turn pumps events first and then, unless the
 * application is in the background or the pump returned false, runs a frame and presents it. The
 * return value counts the frames of that run alone.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"

namespace {

using namespace engine;

// An application that stops its frames in the background, as the game does.
class PausingApp : public Application {
 public:
  void applicationDidEnterBackground() override { stopAnimation(); }
  void applicationWillEnterForeground() override { startAnimation(); }
};

// Events scripted by pump number; presents are counted.
class ScriptedPlatform : public Platform {
 public:
  bool open(Application&, const std::string&, int, int) override { return true; }
  const char* name() const override { return "scripted"; }
  std::function<bool(Application&, int)> script;
  int pumps = 0;
  int presents = 0;

 protected:
  bool pumpEvents(Application& app) override { return script(app, pumps++); }
  void present() override { ++presents; }
  bool paced() const override { return false; }
};

TEST(Platform, RunsFramesWithoutDrawingInTheBackgroundAndStopsWhenAsked) {
  PausingApp app;
  ScriptedPlatform platform;
  // Pumps 0 and 1 run frames 0 and 1, pumps 2 and 3 run none, and pumps 4 to 6 run frames 2 to 4.
  platform.script = [](Application& a, int pump) {
    if (pump == 2) a.enterBackground();
    if (pump == 4) a.enterForeground();
    return true;
  };
  std::vector<uint64_t> after;
  Platform::RunOptions options;
  options.frames = 5;
  options.afterFrame = [&](uint64_t frame) { after.push_back(frame); };
  EXPECT_EQ(platform.run(app, options), 5u);
  EXPECT_EQ(after, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(app.frameCount(), 5u);
  EXPECT_EQ(platform.presents, 5);
  EXPECT_EQ(platform.pumps, 7);  // two pumps in the background ran no frame

  // pumps carries on from 7: pumps 7 and 8 each run a frame, and pump 9 returns false, which ends
  // the run without a third.
  platform.script = [](Application&, int pump) { return pump < 9; };  // the window closes
  EXPECT_EQ(platform.run(app, {}), 2u);
  platform.script = [](Application& a, int) {
    a.quit();
    return true;
  };
  EXPECT_EQ(platform.run(app, {}), 1u);  // the frame in progress finishes
}

TEST(Platform, HeadlessScreenshotsAreOpaqueTopRowFirst) {
  Application app;
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.open(app, "Ruckwerk", 854, 480));
  EXPECT_EQ(app.viewport().frameSize(), Size(854, 480));
  Platform::RunOptions one;
  one.frames = 1;
  EXPECT_EQ(platform.run(app, one), 1u);
  const auto shot = platform.screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 854);
  EXPECT_EQ(shot->height, 480);
  // Index 3 is the alpha of the first pixel, index 0 its red.
  EXPECT_EQ(shot->rgba[3], 255);
  EXPECT_EQ(shot->rgba[0], 0);  // nothing running: the cleared screen
}

}  // namespace
