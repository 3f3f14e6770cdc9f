// The demo's hub and stage selection as a player first sees them: the built assets' game data and forms
// through the real loaders, the run data of a first start on a fresh save at a fixed date, drawn headless
// by the GLES2 renderer and compared with golden pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/editorData/EditorDataManager.h"
#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Random.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "engine/text/FontLibrary.h"
#include "game/runData/AchievementManager.h"
#include "game/runData/DailyMissionManager.h"
#include "game/runData/EditorRunDataSource.h"
#include "game/runData/RunDataManager.h"
#include "game/ui/FormGameStageUI.h"
#include "game/ui/FormView.h"
#include "tests/component/storage/StorageTestSupport.h"
#include "tests/support/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace {

using testing_support::builtAssets;

constexpr int64_t kFixedDate = 1710072000;  // 2024-03-10 12:00 UTC

class MenuGoldenFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "gamedata.bin")) << builtAssets();
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    resetManagers();
    database_.use();
    engine::Clock::shared().setFixed(kFixedDate);
    ASSERT_TRUE(screen_.open());
    app_ = &screen_.app();
    kx::EditorDataManager& data = kx::EditorDataManager::getInstance();
    data.initGameDataWithFile("gamedata.bin");
    data.initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin");
    moq::RunDataManager& runData = moq::RunDataManager::getInstance();
    runData.setDataSource(std::make_shared<moq::EditorRunDataSource>());
    ASSERT_TRUE(runData.initDatas());
    engine::TaskQueue::main().drain();
    moq::FormView::loadUI();
    // The cover's fire and whatever else draws from the visual stream: the same on every run.
    engine::Random::visual().setSeed(engine::Random::kDefaultSeed);
  }
  void TearDown() override {
    view_.reset();
    screen_.close();
    engine::TaskQueue::main().clear();
    resetManagers();
    engine::Clock::shared().useSystem();
    engine::TextureStore::shared().clear();
    engine::InputRouter::shared().reset();
  }
  static void resetManagers() {
    kx::UIManager::resetInstance();
    kx::NodeActionDataManager::resetInstance();
    kx::MultiLanguageManager::resetInstance();
    kx::EditorDataManager::resetInstance();
    moq::RunDataManager::resetInstance();
    moq::AchievementManager::resetInstance();
    moq::DailyMissionManager::resetInstance();
    engine::FontLibrary::shared().setLanguage("");
  }

  void show(const std::string& form) {
    view_ = moq::FormView::create(form);
    ASSERT_TRUE(view_);
    view_->setOutlinesShown(false);
    app_->runWithScene(view_);
    // The forms' entrances run their node actions: a second lets them end.
    for (int i = 0; i < 60; ++i) app_->step(1);
  }

  storage_test::GameDatabase database_;
  golden::DemoScreen screen_;
  engine::Application* app_ = nullptr;
  engine::RefPtr<moq::FormView> view_;
};

TEST_F(MenuGoldenFrameTest, TheHubShowsItsPanelMoneyAndButtons) {
  show("mainmenu");
  kx::UIManager& ui = kx::UIManager::getInstance();
  ASSERT_NE(ui.getCurrentForm(), nullptr);
  EXPECT_EQ(ui.getCurrentForm()->getFormName(), "mainmenu");
  golden::expectMatchesGolden(screen_.frame(), "menu_hub");
}

TEST_F(MenuGoldenFrameTest, TheStageListShowsTheDemoStageChosen) {
  show("stage");
  auto* stages = kx::UIManager::getInstance().getFormByName<moq::FormGameStageUI>("stage");
  ASSERT_NE(stages, nullptr);
  // The menus' stage stands for the start of the list, the demo level is the current stage.
  ASSERT_NE(stages->getCurrentItem(), nullptr);
  EXPECT_EQ(stages->getCurrentItem()->getStageIndex(), 1);
  golden::expectMatchesGolden(screen_.frame(), "menu_stage_list");
}

}  // namespace
