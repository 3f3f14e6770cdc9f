// The scenes of the flow on the demo content built into the build's assets folder, headless on the
// recording renderer, with their calls written down (RecordingSceneFlowCalls), the platform's banner and
// quit calls counted, a private save folder, and the game's run-data hooks in place so that the account
// can switch levels and states. A folder of replacement files may be put before the demo content to
// break one file at a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "component/ai/AIDataManager.h"
#include "component/common/GlobleConfig.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/editorData/ParticleDataManager.h"
#include "component/editorData/SoundManager.h"
#include "component/storage/SQLInstance.h"
#include "component/teach/TeachDataManager.h"
#include "component/teach/TeachManager.h"
#include "component/ui/UIManager.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/NullAudioOut.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/EditorRunDataSource.h"
#include "game/runData/PlatformBridge.h"
#include "game/runData/RunDataManager.h"
#include "game/scene/GameRunDataHooks.h"
#include "game/scene/GameStateManager.h"
#include "tests/game/object/LevelManagers.h"
#include "tests/game/scene/RecordingSceneFlowCalls.h"
#include "tests/support/TestFiles.h"

namespace flow_test {

// Counts the banner and quit requests; every other call is skipped.
class PlatformLog : public moq::SkippingPlatformBridge {
 public:
  void showBanner(int position) override { banners.push_back(position); }
  void closeBanner() override { ++closedBanners; }
  void onQuit() override { ++quits; }

  std::vector<int> banners;
  int closedBanners = 0;
  int quits = 0;
};

inline void resetFlowManagers() {
  level_test::resetLevelManagers();
  kx::SoundManager::resetInstance();
  kx::GlobleConfig::resetInstance();
  kx::AIDataManager::resetInstance();
  kx::ParticleDataManager::resetInstance();
  kx::UIManager::resetInstance();
  kx::NodeActionDataManager::resetInstance();
  kx::MultiLanguageManager::resetInstance();
  kx::TeachDataManager::resetInstance();
  kx::TeachManager::resetInstance();
  moq::RunDataManager::resetInstance();
  moq::AchievementManager::resetInstance();
  moq::DailyMissionManager::resetInstance();
  moq::PlatformCallbacks::resetInstance();
  kx::SQLInstance::resetInstance();
  moq::GameStateManager::resetInstance();
}

class FlowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(testing_support::builtAssets() / "gamedata.bin"))
        << testing_support::builtAssets();
    resetFlowManagers();
    // Tests that run several cases start each with SetUp again: nothing of the last case stays.
    for (const auto& entry : std::filesystem::directory_iterator(replacements.path()))
      std::filesystem::remove_all(entry.path());
    for (const auto& entry : std::filesystem::directory_iterator(saves.path()))
      std::filesystem::remove_all(entry.path());
    useReplacements(false);
    engine::Assets::shared().setWritableDirectory(saves.str());
    engine::AudioOut::install(std::make_shared<engine::NullAudioOut>());
    moq::RunDataManager::getInstance().setDataSource(std::make_shared<moq::EditorRunDataSource>());
    moq::RunDataGameHooks::install(std::make_shared<moq::GameRunDataHooks>());
    moq::PlatformBridge::install(platform);
    moq::SceneFlowCalls::install(calls);
    app = std::make_unique<engine::Application>();
    app->setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
  }
  void TearDown() override {
    app.reset();
    engine::TaskQueue::main().clear();
    moq::SceneFlowCalls::install(nullptr);
    moq::PlatformBridge::install(nullptr);
    moq::RunDataGameHooks::install(nullptr);
    resetFlowManagers();
    engine::TextureStore::shared().clear();
    engine::InputRouter::shared().reset();
    engine::Assets::shared().reset();
    engine::AudioOut::install(nullptr);
  }

  // The replacement folder before the demo content, or the demo content alone.
  void useReplacements(bool on) {
    std::vector<std::string> paths;
    if (on) paths.push_back(replacements.str());
    paths.push_back(testing_support::builtAssets().string());
    engine::Assets::shared().setSearchPaths(paths);
  }
  // Puts the first half (at least a byte) of the demo's file in the replacement folder: a file that
  // stops in the middle.
  void truncateDemoFile(const std::string& relative) {
    std::vector<uint8_t> bytes = testing_support::readBytes(testing_support::builtAssets() / relative);
    bytes.resize(std::max<size_t>(1, bytes.size() / 2));
    replacements.write(relative, bytes);
    useReplacements(true);
  }

  // Starts the game at the preload scene, as the application's start does.
  void startAtPreload() {
    ASSERT_TRUE(moq::GameStateManager::getInstance().setGameState(moq::GameStateManager::Preload, true));
  }
  // The preload's steps 0 to 99: every global file read, the cover not yet asked for.
  void preloadEverything() {
    startAtPreload();
    app->step(100);
    calls->take();
  }
  // Frames until the running scene is a T, at most `limit`; the frames that took.
  template <class T>
  int framesUntil(int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (dynamic_cast<T*>(app->runningScene())) return frame;
      app->step();
    }
    return dynamic_cast<T*>(app->runningScene()) ? limit : -1;
  }

  testing_support::TempDir saves;
  testing_support::TempDir replacements;
  std::shared_ptr<RecordingSceneFlowCalls> calls = std::make_shared<RecordingSceneFlowCalls>();
  std::shared_ptr<PlatformLog> platform = std::make_shared<PlatformLog>();
  std::unique_ptr<engine::Application> app;
};

}  // namespace flow_test
