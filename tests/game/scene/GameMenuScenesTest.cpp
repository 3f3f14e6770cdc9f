// The cover, the hub and the story scene on the demo content: what each start asks for, the cover's back
// key and its start of the game, the hub's first form, its hidden menu level with the hero as the
// camera's focus, and a hub whose level has no hero.
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GameStoryScene.h"
#include "game/scene/GameUIScene.h"

#include <gtest/gtest.h>

#include "component/camera/CameraManager.h"
#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "component/ui/UIManager.h"
#include "game/object/FightObject.h"
#include "game/object/GameManager.h"
#include "game/scene/GameLoadScene.h"
#include "tests/game/scene/FlowFixture.h"
#include "tools/content/formats/GameDataWriter.h"

namespace {

using flow_test::FlowTest;
using Calls = std::vector<std::string>;

moq::RDGameData& account() {
  return *moq::RunDataManager::getInstance().getGameData();
}

class MenuTest : public FlowTest {
 protected:
  // The stage load of the level run to its end; the scene it switched to.
  engine::Scene* loadLevel(int level) {
    moq::GameManager::getInstance().initNewLevelInfo(level, engine::Vec2(), 0);
    EXPECT_TRUE(moq::GameStateManager::getInstance().setGameState(moq::GameStateManager::Load, false));
    app->step(102);
    return app->runningScene();
  }
  // The next scene of the state, started: the calls its start made.
  Calls show(moq::GameStateManager::GameState state) {
    calls->take();
    EXPECT_TRUE(moq::GameStateManager::getInstance().setGameState(state, false));
    app->step();
    return calls->take();
  }
};

TEST_F(MenuTest, TheCoverShowsItsFormAndItsBackKeyAsksThePlatformToQuit) {
  preloadEverything();
  EXPECT_EQ(show(moq::GameStateManager::MainMenu),
            (Calls{"setSoundQueueing(false)", "initUISystem()", "runWithFormByName(fengmian)",
                   "playMusic(musics/readymenu.mp3)"}));
  ASSERT_NE(dynamic_cast<moq::GameMainMenuScene*>(app->runningScene()), nullptr);
  // The form stack shows it as the main form of the cover.
  const kx::UIBase* form = kx::UIManager::getInstance().getCurrentForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->getFormName(), "fengmian");
  EXPECT_EQ(form->parent() ? form->parent()->parent() : nullptr, app->runningScene());

  auto& router = engine::InputRouter::shared();
  router.queueKey(engine::Key::Enter, true);
  router.queueKey(engine::Key::Enter, false);
  router.queueKey(engine::Key::Back, true);
  app->step();
  EXPECT_EQ(platform->quits, 0) << "pressing is not enough";
  router.queueKey(engine::Key::Back, false);
  app->step();
  EXPECT_EQ(calls->take(), Calls{"onQuit()"});
  EXPECT_EQ(platform->quits, 1);
}

TEST_F(MenuTest, StartingTheGameLoadsTheFirstStartLevelOnAFirstStartElseTheMenuLevel) {
  preloadEverything();
  // Game data whose global setting 18 names level 1 as the level of a first start.
  content::GameDataSource data;
  content::GameDataSource::Type settings;
  settings.fields.resize(19);
  content::GameDataSource::Record record;
  record.values.resize(19);
  record.values[18] = content::GameDataSource::Value::integer(1);
  settings.records.push_back(record);
  data.types.push_back(settings);
  replacements.write("gamedata.bin", content::writeGameData(data));
  useReplacements(true);
  kx::EditorDataManager::getInstance().initGameDataWithFile("gamedata.bin");

  for (const bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart);
    account().set<moq::RDGameTrait::firstStart>(firstStart);
    moq::GameManager::getInstance().initNewLevelInfo(5, engine::Vec2(3, 4), 1);
    calls->take();
    moq::GameMainMenuScene::startGame();
    // The stage load's own start follows: the switch makes its scene at once.
    const Calls made = calls->take();
    ASSERT_GE(made.size(), 2u);
    EXPECT_EQ(Calls(made.begin(), made.begin() + 2), (Calls{"closeBanner()", "setGameState(3)"}));
    EXPECT_EQ(moq::GameManager::getInstance().levelID, firstStart ? 1 : 0);
    EXPECT_EQ(moq::GameManager::getInstance().entryPosition, engine::Vec2());
    app->step();
    EXPECT_NE(dynamic_cast<moq::GameLoadScene*>(app->runningScene()), nullptr);
  }
}

TEST_F(MenuTest, TheHubRunsTheMenuLevelHiddenWithTheHeroAsTheCamerasFocus) {
  preloadEverything();
  calls->take();
  ASSERT_NE(dynamic_cast<moq::GameUIScene*>(loadLevel(0)), nullptr);
  const Calls made = calls->take();
  // The hub's start, after the stage load's own calls: the demo keeps variate 11 at 0, the stage selection.
  const Calls start = {"initWhenStageStart()", "initUISystem()", "runWithFormByName(stage)", "setReturnTarget(-1)",
                       "playMusic(musics/readymenu.mp3)"};
  ASSERT_GE(made.size(), start.size());
  EXPECT_EQ(Calls(made.end() - long(start.size()), made.end()), start);

  auto* hub = dynamic_cast<moq::GameUIScene*>(app->runningScene());
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->getRootNode()->isVisible());
  // The menu level's hero and lantern exist and run under the hidden root.
  EXPECT_EQ(kx::GameObjectManager::getInstance().allObjects.size(), 2u);
  moq::FightObject* hero = moq::GameManager::getInstance().getHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->parent(), hub->getRootNode());
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  EXPECT_EQ(camera.focusObject.get(), hero);
  EXPECT_TRUE(camera.isActive);
  EXPECT_EQ(camera.worldNode.get(), hub->getRootNode());
  // The hub plays no stage: its frames leave the stage's time alone.
  app->step(30);
  EXPECT_EQ(account().getStageRun().stageTime, 0.0f);
}

TEST_F(MenuTest, TheHubsFirstFormFollowsVariate11AndTheWayBack) {
  using moq::RDGameData;
  const struct {
    int variate;
    int target;
    Calls forms;
    int targetAfter;
    int tabAfter;
  } cases[] = {
      {0, RDGameData::RT_MainMenu, {"runWithFormByName(stage)", "setReturnTarget(-1)"}, RDGameData::RT_None, 0},
      {1, RDGameData::RT_StageSelect, {"runWithFormByName(mainmenu)"}, RDGameData::RT_StageSelect, 0},
      {2,
       RDGameData::RT_MainMenu,
       {"runWithFormByName(mainmenu)", "setRequestedHubTab(3)"},
       RDGameData::RT_MainMenu,
       3},
      {2, RDGameData::RT_StageSelect, {"runWithFormByName(stage)", "setReturnTarget(-1)"}, RDGameData::RT_None, 0},
      {5, RDGameData::RT_None, {}, RDGameData::RT_None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.variate) + " / " + std::to_string(c.target));
    TearDown();
    SetUp();
    preloadEverything();
    loadLevel(0);
    kx::EditorDataManager::getInstance().setSystemVariateValue(moq::GameUIScene::kFirstFormVariate, c.variate);
    account().setReturnTarget(c.target);
    Calls expected = {"initWhenStageStart()", "initUISystem()"};
    expected.insert(expected.end(), c.forms.begin(), c.forms.end());
    expected.push_back("playMusic(musics/readymenu.mp3)");
    EXPECT_EQ(show(moq::GameStateManager::Hub), expected);
    EXPECT_EQ(account().getReturnTarget(), c.targetAfter);
    EXPECT_EQ(account().getRequestedHubTab(), c.tabAfter);
  }
}

TEST_F(MenuTest, AHubWhoseLevelHasNoHeroRunsWithoutACameraFocus) {
  preloadEverything();
  loadLevel(7);  // a level the scene table does not list: nothing placed
  show(moq::GameStateManager::Hub);
  ASSERT_NE(dynamic_cast<moq::GameUIScene*>(app->runningScene()), nullptr);
  EXPECT_EQ(moq::GameManager::getInstance().getHero(), nullptr);
  EXPECT_EQ(kx::CameraManager::getInstance().focusObject.get(), nullptr);
  app->step(60);
  EXPECT_NE(dynamic_cast<moq::GameUIScene*>(app->runningScene()), nullptr);
}

TEST_F(MenuTest, TheStorySceneShowsTheOpeningForm) {
  preloadEverything();
  EXPECT_EQ(show(moq::GameStateManager::Story), (Calls{"initUISystem()", "runWithFormByName(opening)"}));
  EXPECT_NE(dynamic_cast<moq::GameStoryScene*>(app->runningScene()), nullptr);
}

}  // namespace
