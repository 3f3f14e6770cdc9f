// The whole way through the demo: the preload, the cover, the stage load of the menu level, the hub,
// the stage load of the demo stage, the fight, and the way back from the fight to the hub's main menu.
#include <gtest/gtest.h>

#include "component/editorData/EditorDataManager.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/scene/GameFightScene.h"
#include "game/scene/GameLoadScene.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GamePreloadScene.h"
#include "game/scene/GameUIScene.h"
#include "game/script/ScriptManager.h"
#include "tests/game/scene/FlowFixture.h"

namespace {

using flow_test::FlowTest;

TEST_F(FlowTest, TheDemoGoesFromThePreloadThroughTheHubToTheFightAndBackToTheHub) {
  moq::GameManager& driver = moq::GameManager::getInstance();
  startAtPreload();
  // Step 100 runs in the 101st frame; the cover shows from the next one.
  EXPECT_EQ(framesUntil<moq::GameMainMenuScene>(200), 102);

  moq::GameMainMenuScene::startGame();
  EXPECT_EQ(framesUntil<moq::GameLoadScene>(2), 1);
  EXPECT_EQ(driver.levelID, 0);
  EXPECT_EQ(framesUntil<moq::GameUIScene>(200), 100);
  moq::FightObject* menuHero = driver.getHero();
  ASSERT_NE(menuHero, nullptr) << "the menu level's hero";

  // What the stage selection's go button does: the current stage, the demo stage, on its level 1.
  moq::RDGameData* account = moq::RunDataManager::getInstance().getGameData();
  ASSERT_NE(account, nullptr);
  ASSERT_TRUE(account->startNewStageWithOutCheckEnergy());
  EXPECT_EQ(driver.levelID, 1);
  EXPECT_EQ(framesUntil<moq::GameLoadScene>(2), 1);
  EXPECT_EQ(framesUntil<moq::GameFightScene>(200), 100);
  moq::FightObject* hero = driver.getHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->position, engine::Vec2(160, 410)) << "the demo level's hero";
  EXPECT_EQ(moq::ScriptManager::getInstance().getScripts().size(), 3u);
  app->step(60);

  // The way back: the main menu, opened on hub tab 3 when variate 11 leaves the choice to it.
  kx::EditorDataManager::getInstance().setSystemVariateValue(moq::GameUIScene::kFirstFormVariate, 2);
  calls->take();
  account->returnToGameMainMenuUI();
  EXPECT_EQ(driver.levelID, 0);
  EXPECT_EQ(framesUntil<moq::GameLoadScene>(2), 1);
  EXPECT_EQ(framesUntil<moq::GameUIScene>(200), 100);
  const std::vector<std::string> made = calls->take();
  EXPECT_NE(std::find(made.begin(), made.end(), "runWithFormByName(mainmenu)"), made.end());
  EXPECT_EQ(account->getRequestedHubTab(), 3);
  ASSERT_NE(driver.getHero(), nullptr);
  EXPECT_EQ(driver.getHero()->position, engine::Vec2(300, 410)) << "the menu level's hero again";
  EXPECT_TRUE(moq::GameStateManager::getInstance().getFlowProblem().empty());
}

}  // namespace
