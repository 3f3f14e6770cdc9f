// The stage load on the demo content: what its start asks for, its steps one a frame with the progress
// following the counter, where it goes once the progress reaches 100, an unknown level, and a broken
// level file stopping it with a message.
#include "game/scene/GameLoadScene.h"

#include <gtest/gtest.h>

#include <map>

#include "component/camera/CameraManager.h"
#include "component/editorData/SceneDataManager.h"
#include "component/map/MapManager.h"
#include "engine/core/Log.h"
#include "game/object/GameManager.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameUIScene.h"
#include "game/script/ScriptManager.h"
#include "tests/game/scene/FlowFixture.h"

namespace {

using flow_test::FlowTest;
using Calls = std::vector<std::string>;

constexpr int kDemoLevel = 1;

class LoadTest : public FlowTest {
 protected:
  // Every global file read, then the stage load of the level started.
  moq::GameLoadScene* startLoad(int level) {
    preloadEverything();
    moq::GameManager::getInstance().initNewLevelInfo(level, engine::Vec2(), 0);
    calls->progressSeen.clear();
    EXPECT_TRUE(moq::GameStateManager::getInstance().setGameState(moq::GameStateManager::Load, false));
    app->step();
    return dynamic_cast<moq::GameLoadScene*>(app->runningScene());
  }
};

TEST_F(LoadTest, TheStartAndTheStepsRunInOrderAndTheProgressFollowsTheCounter) {
  engine::LogCapture log;
  preloadEverything();
  moq::GameManager::getInstance().initNewLevelInfo(kDemoLevel, engine::Vec2(), 0);
  calls->progressSeen.clear();
  engine::RefPtr<moq::GameLoadScene> scene = moq::GameLoadScene::create();
  ASSERT_TRUE(scene);
  EXPECT_EQ(calls->take(),
            (Calls{"closeBanner()", "setSoundQueueing(false)", "removeUnusedTextures()", "initUISystem()",
                   "runWithFormByName(loading)", "clearScriptActions()", "setSystemVariateValue(14, 0)"}));
  EXPECT_TRUE(log.contains("start loading"));
  EXPECT_EQ(calls->progressSeen, std::vector<int>{0});
  app->replaceScene(scene);

  const std::map<int, Calls> expected = {
      {0, {"resetLocalLSystemVariates()"}},
      {1, {"clearGameObjects()"}},
      {2, {"clearMap()"}},
      {4, {"initSceneWithSceneID(1)", "initLevelScriptWithFile(Scene/script.bin, 1)", "initMapWithFile(MAP/demo.map)"}},
      {5, {"resetControls()"}},
      {20, {"saveRunData(5, false)"}},
      {40, {"clearAllPreCreateUI()"}},
      // The progress has reached 100: the fight is asked for once, on the main thread's turn of that frame.
      {99, {"setGameState(5)"}},
  };
  for (int frame = 0; frame < 100; ++frame) {
    app->step();
    const auto found = expected.find(frame);
    EXPECT_EQ(calls->take(), found == expected.end() ? Calls{} : found->second) << "frame " << frame;
    EXPECT_EQ(calls->progressSeen.back(), frame + 1);
    EXPECT_EQ(moq::RunDataManager::getInstance().getGameData()->getStageLoadProgress(), frame + 1);
  }
  EXPECT_EQ(scene->getStep(), 100);
  // The level's files were read: the demo level's fifteen placed objects, its map and its three stage
  // scripts (the opening and wave, the boss's fall, the portal).
  EXPECT_EQ(kx::SceneDataManager::getInstance().getObjectCount(), 15);
  EXPECT_TRUE(kx::MapManager::getInstance().loaded);
  EXPECT_EQ(moq::ScriptManager::getInstance().getScripts().size(), 3u);
  app->step();
  EXPECT_NE(dynamic_cast<moq::GameFightScene*>(app->runningScene()), nullptr);
  EXPECT_EQ(calls->take(), Calls{}) << "one switch, not one per frame above 100";
}

TEST_F(LoadTest, LevelZeroEndsInTheHubAndAnyOtherLevelInTheFight) {
  for (const int level : {0, kDemoLevel}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    ASSERT_NE(startLoad(level), nullptr);
    app->step(100);
    if (level == 0) {
      EXPECT_NE(dynamic_cast<moq::GameUIScene*>(app->runningScene()), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<moq::GameFightScene*>(app->runningScene()), nullptr);
    }
  }
}

TEST_F(LoadTest, AnUnknownLevelIsLoggedAndPlaysEmptyWithoutAHero) {
  engine::LogCapture log;
  ASSERT_NE(startLoad(7), nullptr);
  app->step(100);
  EXPECT_TRUE(log.contains("unknown level id 7"));
  EXPECT_FALSE(log.contains("LoadFile :Scene/.sc")) << "the empty name is not reported as a missing file";
  EXPECT_TRUE(moq::GameStateManager::getInstance().getFlowProblem().empty());
  ASSERT_NE(dynamic_cast<moq::GameFightScene*>(app->runningScene()), nullptr);
  EXPECT_EQ(kx::SceneDataManager::getInstance().getObjectCount(), 0);
  EXPECT_FALSE(kx::MapManager::getInstance().loaded);
  EXPECT_EQ(moq::GameManager::getInstance().getHero(), nullptr);
  EXPECT_EQ(kx::CameraManager::getInstance().focusObject.get(), nullptr);
  app->step(60);  // an empty fight runs
  EXPECT_NE(dynamic_cast<moq::GameFightScene*>(app->runningScene()), nullptr);
}

TEST_F(LoadTest, ABrokenLevelFileStopsTheLoadWithAMessageNamingIt) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"Scene/demo.sc", "level 1 (demo): Scene/demo.sc is truncated or malformed"},
      {"MAP/demo.map", "level 1 (demo): MAP/demo.map is truncated or malformed"},
      {"MAP/demo_builds.bitem", "level 1 (demo): MAP/demo_builds.bitem is truncated or malformed"},
      {"Scene/script.bin", "level 1 (demo): Scene/script.bin is broken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    truncateDemoFile(c.file);
    moq::GameLoadScene* scene = startLoad(kDemoLevel);
    ASSERT_NE(scene, nullptr);
    app->step(5);
    EXPECT_TRUE(scene->isStopped());
    EXPECT_EQ(scene->getStep(), 4);
    const std::string& problem = moq::GameStateManager::getInstance().getFlowProblem();
    EXPECT_EQ(problem.rfind(c.says, 0), 0u) << problem;
    calls->take();
    app->step(120);
    EXPECT_EQ(calls->take(), Calls{}) << "no further step and no switch";
    EXPECT_EQ(app->runningScene(), scene);
  }
}

}  // namespace
