// The demo's upgrade, free-reward, shop and language screens as built into the build's assets folder,
// filled from the rules fixture's small game, drawn headless by the GLES2 renderer and compared with
// golden pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "component/editorData/MultiLanguageManager.h"
#include "component/editorData/NodeActionDataManager.h"
#include "component/ui/UIManager.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/InputRouter.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/TextureStore.h"
#include "engine/text/FontLibrary.h"
#include "game/runData/RDHeroData.h"
#include "game/ui/FormView.h"
#include "tests/game/ui/GameFormFixture.h"
#include "tests/support/GoldenScene.h"

namespace {

using testing_support::builtAssets;

class ShopFormsGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(builtAssets() / "UI" / "uiform.bin")) << builtAssets();
    resetManagers();
    run_ = std::make_unique<form_test::RulesRunData>();
    run_->start();
    // The run data's database folder was set; the content comes from the built assets.
    engine::Assets::shared().setSearchPaths({builtAssets().string()});
    ASSERT_TRUE(screen_.open());
    app_ = &screen_.app();
    moq::FormView::loadUI();
    kx::MultiLanguageManager::getInstance().initWithFile("i18n/i18n.bin");
    kx::MultiLanguageManager::getInstance().changeLanguageByTag("EN");
  }
  void TearDown() override {
    view_.reset();
    screen_.close();
    kx::UIManager::getInstance().clear();
    run_.reset();
    engine::TaskQueue::main().clear();
    resetManagers();
    engine::TextureStore::shared().clear();
    engine::Assets::shared().reset();
    engine::InputRouter::shared().reset();
  }
  static void resetManagers() {
    kx::UIManager::resetInstance();
    kx::NodeActionDataManager::resetInstance();
    kx::MultiLanguageManager::resetInstance();
    engine::FontLibrary::shared().setLanguage("");
  }

  // The form alone, its entrance over.
  void show(const std::string& form) {
    view_ = moq::FormView::create(form);
    ASSERT_TRUE(view_);
    view_->setOutlinesShown(false);
    app_->runWithScene(view_);
    for (int i = 0; i < 60; ++i) app_->step(1);
  }
  moq::RDGameData& account() { return run_->account(); }

  std::unique_ptr<form_test::RulesRunData> run_;
  golden::DemoScreen screen_;
  engine::Application* app_ = nullptr;
  engine::RefPtr<moq::FormView> view_;
};

TEST_F(ShopFormsGoldenTest, TheHeroPropertyPage) {
  moq::RunDataManager::getInstance().getHeroDatas()[0].levelUp(4);
  account().changeMoneyValueByType(moq::MT_Gold, 250);
  run_->source->strings[{14, 0, 0}] = "Health";
  run_->source->strings[{14, 0, 1}] = "More hit points for every fight";
  show("upgrade1");
  golden::expectMatchesGolden(screen_.frame(), "form_upgrade_property_page");
}

TEST_F(ShopFormsGoldenTest, TheUpgradeHubWithItsFirstPage) {
  moq::RunDataManager::getInstance().getHeroDatas()[0].levelUp(4);
  account().changeMoneyValueByType(moq::MT_Gold, 250);
  show("upgrade");
  golden::expectMatchesGolden(screen_.frame(), "form_upgrade");
}

TEST_F(ShopFormsGoldenTest, TheFreeRewardsWithOneReadyAndOneCountingDown) {
  // Gold comes after 60 s, diamonds after 120 s: 90 s on, the gold is ready.
  for (int frame = 0; frame < 90 * run_data_test::fixture::kFps; ++frame) account().doLogic(false);
  show("home");
  golden::expectMatchesGolden(screen_.frame(), "form_home");
}

TEST_F(ShopFormsGoldenTest, TheEnergyShop) {
  show("adEnergy");
  golden::expectMatchesGolden(screen_.frame(), "form_shop_energy");
}

TEST_F(ShopFormsGoldenTest, TheLanguageChoice) {
  show("language");
  golden::expectMatchesGolden(screen_.frame(), "form_language");
}

}  // namespace
