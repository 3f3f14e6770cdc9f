// The preload scene on the demo content: its steps, one a frame, in their order, the cover asked for
// exactly once, the language an account starts in, and a broken file at each step stopping the game
// with a message that names it.
#include "game/scene/GamePreloadScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "component/editorData/EditorDataManager.h"
#include "component/object/GameObjectManager.h"
#include "engine/core/Log.h"
#include "engine/render/FillNode.h"
#include "game/scene/FlowProblemNotice.h"
#include "game/scene/GameMainMenuScene.h"
#include "game/scene/GameStateManager.h"
#include "tests/game/scene/FlowFixture.h"

namespace {

using flow_test::FlowTest;
using Calls = std::vector<std::string>;

// Null once the running scene is of another type, so the tests use it both to reach the preload
// scene and to tell whether it has been replaced.
moq::GamePreloadScene* preload(engine::Application& app) {
  return dynamic_cast<moq::GamePreloadScene*>(app.runningScene());
}

// The text shown by the notice of a flow that stopped, "" when there is none.
std::string noticeText(engine::Node* scene) {
  // The notice is recognised by its z order alone, and only its first child is looked at, so the
  // message label has to be the first thing added to it. A child that doesn't fit is passed over
  // and the search goes on.
  for (const auto& child : scene->children()) {
    if (child->localZOrder() != moq::FlowProblemNotice::kZOrder || child->children().empty()) continue;
    if (auto* label = dynamic_cast<engine::TextLabel*>(child->children().front().get())) return label->getString();
  }
  return "";
}

TEST_F(FlowTest, ThePreloadRunsItsStepsOneAFrameAndAsksForTheCoverOnce) {
  startAtPreload();
  // Only the frames that make calls are listed. A frame that is missing, such as 6 to 19 or 25 to
  // 99, must make none, because the loop below compares it with an empty list.
  const std::map<int, Calls> expected = {
      {0, {"registerObjectClasses()"}},
      {1,
       {"initGameDataWithFile(gamedata.bin)", "initSystemVariatesAndQuestVarWithFile(Scene/questvar.bin)",
        "initAIDataWithFile(AIData.bin)", "initParticleDataWithFile(Scene/flyer.bin)",
        "initSceneCommonDataWithFile(Scene/scene.config)", "initSoundTableWithFile(Scene/music.bin)"}},
      {2, {"initRunDatas()", "preloadAllEditorSound()"}},
      {3, {"initUIDataWithFile(UI/uiform.bin)", "initUIControlDataWithFile(UI/uicontrol.bin)", "initUISystem()"}},
      {4, {"installCameraFollowRule()"}},
      {5, {"registerUI()"}},
      // The demo keeps one joystick and eight buttons, and no statistics on screen.
      {20, {"initJoyControlCount(1)", "initButtonControlCount(8)", "setDisplayStats(false)"}},
      {21, {"initNodeActionDataWithFile(gameaction.bin)", "initNodeActionCreater()"}},
      {22, {"initTeachData()"}},
      {23, {"initMultiLanguageWithFile(i18n/i18n.bin)", "changeLanguageByTag(Scn)"}},
      {24, {"showBanner(4)"}},
      // The switch makes the cover at once; its start asks for its form.
      {100,
       {"setGameState(2)", "setSoundQueueing(false)", "initUISystem()", "runWithFormByName(fengmian)",
        "playMusic(musics/readymenu.mp3)"}},
  };
  for (int frame = 0; frame <= 110; ++frame) {
    // The frame number equals the step number, since the first step() runs step 0.
    app->step();
    const auto found = expected.find(frame);
    // take() empties the record, so each frame is compared with its own calls only, and a call
    // made one frame early or late fails twice.
    EXPECT_EQ(calls->take(), found == expected.end() ? Calls{} : found->second) << "frame " << frame;
    if (frame == 100) {
      EXPECT_NE(preload(*app), nullptr) << "the cover replaces the preload at the start of the next frame";
      EXPECT_TRUE(moq::GameStateManager::getInstance().getFlowProblem().empty());
    }
  }
  EXPECT_NE(dynamic_cast<moq::GameMainMenuScene*>(app->runningScene()), nullptr);
  // The calls were made: the managers hold the demo's data, and the banner was asked for.
  EXPECT_GT(kx::EditorDataManager::getInstance().getGameDataTypeCount(), 0);
  // An entry in the record only shows that a call was asked for; filled creators show that the
  // registration really ran.
  EXPECT_FALSE(kx::GameObjectManager::getInstance().creators.empty());
  EXPECT_TRUE(moq::RunDataManager::getInstance().isInited());
  EXPECT_EQ(platform->banners, std::vector<int>{4});
  EXPECT_FALSE(app->isDisplayStats());
}

TEST_F(FlowTest, ThePreloadScreenIsABlackLayerAndAPulsingLoadingLabel) {
  startAtPreload();
  // Thirty frames are half of a one-second fade, which takes the opacity from 255 to about 127.
  // The bounds of 100 and 155 allow for a few frames either way, at a little over 4 a frame.
  app->step(30);
  moq::GamePreloadScene* scene = preload(*app);
  ASSERT_NE(scene, nullptr);
  engine::TrueTypeLabel* label = scene->getLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Loading...");
  EXPECT_EQ(label->fontFile(), "fonts/entsans.ttf");
  EXPECT_EQ(label->fontSize(), 30.0f);
  EXPECT_EQ(label->horizontalAlignment(), engine::TextHAlign::Right);
  EXPECT_EQ(label->anchorPoint(), engine::Vec2(1.0f, 0.5f));
  // With the anchor in the middle of the right edge, the text ends at x 804 and grows to the left.
  EXPECT_EQ(label->position(), engine::Vec2(854 - 50, 50));
  // Half a second into the fade-out, then fading in again a second later, and so on for ever.
  EXPECT_GT(label->opacity(), 100);
  EXPECT_LT(label->opacity(), 155);
  // Sixty frames later the label is halfway through the opposite fade, so the same bounds hold
  // again.
  app->step(60);
  EXPECT_GT(label->opacity(), 100);
  EXPECT_LT(label->opacity(), 155);
  // The whole pulse is one action, still running after the first fade; actions piling up from
  // cycle to cycle would raise this count.
  EXPECT_EQ(label->runningActionCount(), 1u);
  ASSERT_FALSE(scene->children().empty());
  EXPECT_NE(dynamic_cast<engine::FillNode*>(scene->children().front().get()), nullptr);
}

TEST_F(FlowTest, TheTextsStartInTheStoredLanguageOrInScnWhenTheAccountKeepsNone) {
  // An empty tag and the lone letter E both fall back to Scn, while EN and Tcn are used as stored.
  const struct {
    const char* stored;
    const char* started;
  } cases[] = {{"", "Scn"}, {"E", "Scn"}, {"EN", "EN"}, {"Tcn", "Tcn"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The framework calls SetUp and TearDown once around the whole body, so each case rebuilds the
    // fixture by hand. The last SetUp is paired with the framework's own TearDown.
    TearDown();
    SetUp();
    startAtPreload();
    app->step(3);  // the run data exists from step 2
    moq::RDGameData* account = moq::RunDataManager::getInstance().getGameData();
    ASSERT_NE(account, nullptr);
    // The tag has to be in the account before step 23, which reads it to choose the language.
    account->set<moq::RDGameTrait::languageTag>(c.stored);
    // Together with the 3 frames above this makes 24, that is steps 0 to 23, so the language
    // change is the last call in the record. One frame more would put showBanner(4) behind it.
    app->step(21);
    const Calls made = calls->take();
    EXPECT_EQ(made.back(), std::string("changeLanguageByTag(") + c.started + ")");
    EXPECT_TRUE(moq::GameStateManager::getInstance().getFlowProblem().empty());
    EXPECT_EQ(moq::GamePreloadScene::startLanguageTag(c.stored), c.started);
  }
}

TEST_F(FlowTest, ABrokenFileStopsThePreloadAtItsStepWithAMessageNamingIt) {
  // When harm is null, file names the demo file to cut short; otherwise it is only a label for the
  // trace, and harm does the damage. The text in says needs to be only a part of the message.
  const struct {
    std::string file;
    int step;
    std::function<void()> harm;
    const char* says;
  } cases[] = {
      {"gamedata.bin", 1, nullptr, "gamedata.bin is truncated or malformed"},
      {"Scene/questvar.bin", 1, nullptr, "Scene/questvar.bin is truncated or malformed"},
      {"AIData.bin", 1, nullptr, "AIData.bin is truncated or malformed"},
      {"Scene/flyer.bin", 1, nullptr, "Scene/flyer.bin is truncated or malformed"},
      {"Scene/scene.config", 1, nullptr, "Scene/scene.config is truncated or malformed"},
      {"Scene/music.bin", 1, nullptr, "Scene/music.bin cannot be loaded"},
      {"UI/uiform.bin", 3, nullptr, "UI/uiform.bin is truncated or malformed"},
      {"UI/uicontrol.bin", 3, nullptr, "UI/uicontrol.bin is truncated or malformed"},
      {"gameaction.bin", 21, nullptr, "gameaction.bin is truncated or malformed"},
      {"teachData.bin", 22, nullptr, "teachData.bin is truncated or malformed"},
      {"i18n/i18n.bin", 23, nullptr, "i18n/i18n.bin is truncated or malformed"},
      {"an empty gamedata.bin", 1,
       [this] {
         replacements.write("gamedata.bin", std::vector<uint8_t>{});
         useReplacements(true);
       },
       "gamedata.bin is empty"},
      {"no data source for the run data", 2, [] { moq::RunDataManager::getInstance().setDataSource(nullptr); },
       "the run data cannot be made"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    // The damage is done after SetUp, which prepares the fixture afresh, and before the preload
    // starts reading.
    if (c.harm) {
      c.harm();
    } else {
      truncateDemoFile(c.file);
    }
    // The capture has to exist before the failing step runs, or the message logged there would be
    // missed.
    engine::LogCapture log;
    startAtPreload();
    // Counting starts at step 0, so reaching step 3 takes 4 frames.
    app->step(c.step + 1);
    moq::GamePreloadScene* scene = preload(*app);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isStopped());
    EXPECT_EQ(scene->getStep(), c.step) << "the counter stops at the step that failed";
    const std::string& problem = moq::GameStateManager::getInstance().getFlowProblem();
    // The same problem is looked for in three places: the state manager, the log behind its fixed
    // prefix, and the notice on the screen.
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    EXPECT_TRUE(log.contains("the game cannot go on: " + problem));
    EXPECT_NE(noticeText(scene).find(c.says), std::string::npos) << noticeText(scene);
    EXPECT_FALSE(scene->getLabel()->isVisible());
    // Nothing follows: no further step, and no cover.
    calls->take();
    // An undisturbed run asks for the cover at frame 100, so 120 quiet frames show that the flow
    // has really ended and is not just late.
    app->step(120);
    EXPECT_EQ(calls->take(), Calls{});
    EXPECT_EQ(preload(*app), scene);
  }
}

}  // namespace
