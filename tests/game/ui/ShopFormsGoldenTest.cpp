// The demo's upgrade, free-reward, shop and language screens as built into the build's assets folder,
// filled from the rules fixture's small game, drawn headless by the GLES2 renderer and compared with
// golden pictures; the hub's buttons that open them, and the demo's effect files.
#include <gtest/gtest.h>

#include <memory>

#include "engine/particles/Emitter.h"
#include "game/runData/RDHeroData.h"
#include "game/ui/FormGameLoadingUI.h"
#include "game/ui/RewardEffects.h"
#include "tests/game/ui/DemoFormFixture.h"
#include "tests/game/ui/GameFormFixture.h"

namespace {

class ShopFormsGoldenTest : public form_test::DemoFormTest {
 protected:
  void SetUp() override {
    DemoFormTest::SetUp();
    run_ = std::make_unique<form_test::RulesRunData>();
    run_->start();
    kx::MultiLanguageManager::getInstance().initWithFile("i18n/i18n.bin");
    kx::MultiLanguageManager::getInstance().changeLanguageByTag("EN");
  }
  void TearDown() override {
    view_.reset();
    kx::UIManager::getInstance().clear();
    run_.reset();
    DemoFormTest::TearDown();
  }

  // The form alone, its entrance over, without the layout's outlines.
  void showStill(const std::string& form) {
    show(form);
    view_->setOutlinesShown(false);
    for (int i = 0; i < 60; ++i) app_->step(1);
  }
  moq::RDGameData& account() { return run_->account(); }

  std::unique_ptr<form_test::RulesRunData> run_;
};

TEST_F(ShopFormsGoldenTest, TheHeroPropertyPage) {
  moq::RunDataManager::getInstance().getHeroDatas()[0].levelUp(4);
  account().changeMoneyValueByType(moq::MT_Gold, 250);
  run_->source->strings[{14, 0, 0}] = "Health";
  run_->source->strings[{14, 0, 1}] = "More hit points for every fight";
  showStill("upgrade1");
  golden::expectMatchesGolden(frame(), "form_upgrade_property_page");
}

TEST_F(ShopFormsGoldenTest, TheUpgradeHubWithItsFirstPage) {
  moq::RunDataManager::getInstance().getHeroDatas()[0].levelUp(4);
  account().changeMoneyValueByType(moq::MT_Gold, 250);
  showStill("upgrade");
  golden::expectMatchesGolden(frame(), "form_upgrade");
}

TEST_F(ShopFormsGoldenTest, TheFreeRewardsWithOneReadyAndOneCountingDown) {
  // Gold comes after 60 s, diamonds after 120 s: 90 s on, the gold is ready.
  for (int frame = 0; frame < 90 * run_data_test::fixture::kFps; ++frame) account().doLogic(false);
  showStill("home");
  golden::expectMatchesGolden(frame(), "form_home");
}

TEST_F(ShopFormsGoldenTest, TheEnergyShop) {
  showStill("adEnergy");
  golden::expectMatchesGolden(frame(), "form_shop_energy");
}

TEST_F(ShopFormsGoldenTest, TheLanguageChoice) {
  showStill("language");
  golden::expectMatchesGolden(frame(), "form_language");
}

TEST_F(ShopFormsGoldenTest, TheHubOpensTheUpgradesAndTheirCloseButtonTakesThemAway) {
  showStill("mainmenu");
  kx::UIManager& ui = kx::UIManager::getInstance();
  auto tap = [this](float x, float y) {
    engine::InputRouter::shared().queueTouches(engine::TouchPhase::Began, {{1, {x, y}}});
    engine::InputRouter::shared().queueTouches(engine::TouchPhase::Ended, {{1, {x, y}}});
    for (int i = 0; i < 40; ++i) app_->step(1);
  };
  tap(115, 450);  // "Upgrade"
  ASSERT_NE(ui.getTopPopUpForm(), nullptr);
  EXPECT_EQ(ui.getTopPopUpForm()->getFormName(), "upgrade");
  tap(760, 446);  // "Close"
  EXPECT_EQ(ui.getTopPopUpForm(), nullptr);
  tap(275, 450);  // "Rewards"
  ASSERT_NE(ui.getTopPopUpForm(), nullptr);
  EXPECT_EQ(ui.getTopPopUpForm()->getFormName(), "home");
}

TEST_F(ShopFormsGoldenTest, TheDemoEffectsOfTheLoadingFormAndTheRewardsLoad) {
  showStill("loading");
  auto* loading = kx::UIManager::getInstance().getFormByName<moq::FormGameLoadingUI>("loading");
  ASSERT_NE(loading, nullptr);
  bool fire = false;
  for (const auto& child : loading->children()) fire = fire || dynamic_cast<engine::Emitter*>(child.get());
  EXPECT_TRUE(fire);
  EXPECT_NE(moq::RewardEffects::burstAt({427, 240}), nullptr);
}

}  // namespace
