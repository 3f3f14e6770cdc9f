/*
 * Launches the real application without a window and steps it by hand, checking what launch and
 * each frame leave in the process-wide singletons. The fixture resets the configuration, state and
 * run data managers and installs a counting audio player before each test. The tests then follow
 * the order the application needs: settings that launch reads come first, then launch, then steps.
 * State the fixture does not cover, such as asset paths and the tutorial managers, is set and put
 * back by the test that touches it.
 */
#include "game/scene/GameApplication.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "component/common/GlobleConfig.h"
#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Assets.h"
#include "game/runData/DesktopPlatformBridge.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameStateManager.h"
#include "game/teach/TeachTypes.h"
#include "tests/support/TestFiles.h"

namespace {

// Counts the frames the audio player is asked to mix, and for how long.
class CountingAudioOut : public engine::NullAudioOut {
 public:
  void update(float dt) override {
    ++updates;
    seconds += dt;
  }
  int updates = 0;
  // A double, so that adding up many small float steps loses little.
  double seconds = 0;
};

class GameApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    kx::GlobleConfig::resetInstance();
    moq::GameStateManager::resetInstance();
    moq::RunDataManager::resetInstance();
    engine::AudioOut::install(audio);
  }
  // Both installs are process-wide, so a bridge left by one test or its launch would otherwise
  // still be there for the next.
  void TearDown() override {
    engine::AudioOut::install(nullptr);
    moq::PlatformBridge::install(nullptr);
  }

  // Shared ownership keeps the counters readable by the test whatever the engine does with its own
  // reference.
  std::shared_ptr<CountingAudioOut> audio = std::make_shared<CountingAudioOut>();
};

TEST_F(GameApplicationTest, LaunchSetsUpTheViewAndRunsThePreloadSceneHeadlessFor120Frames) {
  moq::GameApplication app;
  // The window is wider in shape than the 854 x 480 design, so the axes stretch by different
  // factors: 2400 / 854 is about 2.81, 1080 / 480 is 2.25.
  app.setFrameSize({2400, 1080});
  ASSERT_TRUE(app.launch());
  EXPECT_EQ(app.glContextAttrs(), (engine::GLContextAttrs{8, 8, 8, 8, 24, 8}));
  EXPECT_TRUE(app.hasView());
  EXPECT_EQ(app.viewTitle(), "Ruckwerk");
  EXPECT_FALSE(app.isDisplayStats());
  EXPECT_EQ(kx::GlobleConfig::getInstance().fps, 60);
  EXPECT_DOUBLE_EQ(app.animationInterval(), 1.0 / 60);
  EXPECT_EQ(app.viewport().designSize(), engine::Size(854, 480));
  EXPECT_EQ(app.contentScaleFactor(), 1.0f);
  EXPECT_EQ(kx::GlobleConfig::getInstance().halfDesignSize, engine::Size(427, 240));

  app.run(120);
  EXPECT_EQ(app.frameCount(), 120u);
  // The audio player mixed once per frame, 1/60 s each.
  EXPECT_EQ(audio->updates, 120);
  // 120 frames of 1/60 s make 2 s; the tolerance absorbs the rounding of the float steps.
  EXPECT_NEAR(audio->seconds, 2.0, 1e-4);
  EXPECT_NE(dynamic_cast<moq::GamePreloadScene*>(app.runningScene()), nullptr);
  EXPECT_TRUE(app.runningScene()->isRunning());
  // There is no content here: the preload stopped at its first file and says so.
  EXPECT_NE(moq::GameStateManager::getInstance().getFlowProblem().find("gamedata.bin"), std::string::npos);
  // The whole design area maps onto the whole 2400 x 1080 window.
  EXPECT_EQ(app.viewport().engineToWindow({854, 0}), engine::Vec2(2400, 1080));
}

TEST_F(GameApplicationTest, ThePreloadReadsTheTutorialsOfTheContentAndRegistersTheirStepKinds) {
  // The fixture leaves these two alone, and the zero count checked after launch needs them fresh.
  kx::TeachDataManager::resetInstance();
  kx::TeachManager::resetInstance();
  engine::Assets::shared().setSearchPaths({testing_support::builtAssets().string()});
  {
    moq::GameApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(kx::TeachDataManager::getInstance().getTeachDataCount(), 0);
    app.step(30);
    ASSERT_TRUE(moq::GameStateManager::getInstance().getFlowProblem().empty())
        << moq::GameStateManager::getInstance().getFlowProblem();
    EXPECT_GT(kx::TeachDataManager::getInstance().getTeachDataCount(), 0);
    for (int type = 0; type < moq::TeachTypeCount; ++type) {
      EXPECT_TRUE(kx::TeachManager::getInstance().hasTeachSourceTypeCallBack(type)) << type;
    }
  }
  engine::Assets::shared().reset();
  kx::TeachDataManager::resetInstance();
  kx::TeachManager::resetInstance();
}

TEST_F(GameApplicationTest, TheBackgroundStopsTheFrameLoopAndTheForegroundStartsIt) {
  moq::GameApplication app;
  ASSERT_TRUE(app.launch());
  app.step(2);
  app.enterBackground();
  EXPECT_FALSE(app.isAnimating());
  EXPECT_TRUE(moq::RunDataManager::getInstance().isWentToBackground());
  // These five steps must not count: the total stays at 2 here and ends at 5, not 10.
  app.step(5);
  EXPECT_EQ(app.frameCount(), 2u);
  app.enterForeground();
  EXPECT_TRUE(app.isAnimating());
  EXPECT_FALSE(moq::RunDataManager::getInstance().isWentToBackground());
  app.step(3);
  EXPECT_EQ(app.frameCount(), 5u);
}

TEST_F(GameApplicationTest, LaunchInstallsTheDesktopBridgeUnlessThePlatformInstalledItsOwn) {
  testing_support::TempDir dir;
  // Set before launch, because launch already writes the settings file looked for below.
  engine::Assets::shared().setWritableDirectory(dir.str());
  moq::PlatformBridge::install(nullptr);
  {
    moq::GameApplication app;
    ASSERT_TRUE(app.launch());
    EXPECT_NE(dynamic_cast<moq::DesktopPlatformBridge*>(&moq::PlatformBridge::get()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / moq::DesktopPlatformSettings::kFileName));
  }
  // A bridge installed before the launch (the phone's, when its library loads) stays.
  const auto platform = std::make_shared<moq::DesktopPlatformBridge>(std::string());
  moq::PlatformBridge::install(platform);
  {
    moq::GameApplication app;
    ASSERT_TRUE(app.launch());
    // Compares addresses, since a replacement made by launch could have the same type and pass a
    // cast.
    EXPECT_EQ(&moq::PlatformBridge::get(), platform.get());
  }
  engine::Assets::shared().setWritableDirectory(std::string());
}

}  // namespace
