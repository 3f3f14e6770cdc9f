// The script actions on the fight driver's queue: each action built from the values a block holds, what
// it does to the level, the camera, the driver and the game, and the result and kind the driver reads.
#include "game/script/ScriptActions.h"

#include <gtest/gtest.h>

#include "component/camera/CameraManager.h"
#include "component/editorData/AniPlayer.h"
#include "component/map/MapManager.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Log.h"
#include "engine/render/FillNode.h"
#include "game/script/ScriptDialogPanel.h"
#include "tests/game/script/ScriptFixture.h"
#include "tools/content/formats/GameDataWriter.h"
#include "tools/content/formats/I18nIndexWriter.h"
#include "tools/content/formats/LanguageDataWriter.h"
#include "tools/content/formats/SceneConfigWriter.h"

namespace {

using moq::GameManager;
using moq::scriptAction::createScriptAction;
using moq::scriptAction::ScriptActionBase;

// Builds script actions from a type number and a list of values, runs them, and checks what they
// changed in the driver, the camera, the objects or the recorded game calls. Calling an action
// directly shows its return value and its own effect; where order, holds or delays matter, the
// actions go through addScriptAction and the driver runs them in doLogic or in a frame. The state
// sits in singletons and in the fixture's hooks, so a test that loops over cases puts back what
// the previous case left behind.
constexpr int kTile = 32;

// A plain object that notes being brought in by a script.
class BroughtInObject : public moq::GameObject {
 public:
  // Reference counted, so a test must keep the returned pointer for as long as it reads broughtIn.
  static engine::RefPtr<BroughtInObject> create() { return engine::makeRef<BroughtInObject>(); }
  // Only counts. Visibility, position and facing seen after action 3 therefore come from the
  // action itself and not from this override.
  void activateByScript() override { ++broughtIn; }
  int broughtIn = 0;
};

// Adds to the script fixture a map given by hand, a short way to build and run actions, and
// writers that send small tables through the real readers. The tests replace the game data and the
// scene table as they need them.
class ScriptActionsTest : public script_test::ScriptFixture {
 protected:
  ScriptActionsTest() {
    kx::MapManager& map = kx::MapManager::getInstance();
    // No map file is read: the fields are filled in directly. The pixel sizes must agree with the
    // tile counts, here 80 * 32 = 2560 by 15 * 32 = 480, so the map is exactly one 480-pixel
    // screen high.
    map.loaded = true;
    map.width = 80;
    map.height = 15;
    map.tileWidth = kTile;
    map.tileHeight = kTile;
    map.widthInPixels = 80 * kTile;
    map.heightInPixels = 15 * kTile;
  }

  // The action of that type as the runner builds it from the values in the block.
  static std::shared_ptr<ScriptActionBase> act(int type, std::vector<int32_t> values) {
    // Goes through createScriptAction, so the values are rewritten on the way as they are for a
    // real block. A type that builds nothing fails the expectation but does not end the test, and
    // run() calls the result at once, so pass only types that build.
    std::shared_ptr<ScriptActionBase> action = createScriptAction({type, std::move(values)});
    EXPECT_TRUE(action) << type;
    return action;
  }
  // The dialog panel on the scene, or null.
  moq::ScriptDialogPanel* panelOnScene() {
    // Looks at the direct children of the scene only. The pointer returned does not own the panel,
    // which leaves the scene once its line has been read.
    for (const auto& child : scene().children()) {
      if (auto* panel = dynamic_cast<moq::ScriptDialogPanel*>(child.get())) return panel;
    }
    return nullptr;
  }
  // Runs it as the driver would, answering the result.
  static int32_t run(int type, std::vector<int32_t> values) { return (*act(type, std::move(values)))(); }

  // Game data with type 13 (number lists: record 0 a pair) and type 23 (script forms: record 0 a name).
  static void setGameData(std::vector<int32_t> pair, const std::string& formName) {
    content::GameDataSource data;
    // A type is found by its place in the list, so 24 entries are the fewest that hold type 23.
    // The types in between stay without fields or records.
    data.types.resize(24);
    for (size_t t = 0; t < data.types.size(); ++t) data.types[t].name = "t" + std::to_string(t);
    data.types[13].fields = {{"list", 2, 0}};
    data.types[13].records.push_back({{}, {content::GameDataSource::Value::pair(pair[0], pair[1])}});
    data.types[23].fields = {{"form", 0, 0}};
    data.types[23].records.push_back({{}, {content::GameDataSource::Value::string(formName)}});
    kx::InputStream in(content::writeGameData(data));
    kx::EditorDataManager::getInstance().initGameDataWithStream(in, "gamedata.bin");
  }
  // The scene table: class 0 "walker" (no animation number), class 1 "walker" with animation number 0;
  // header value 1 names the portrait's animation number.
  static void setSceneTable(int portraitNumber) {
    content::SceneConfigSource table;
    table.header = {0, portraitNumber, 0, 0};
    // The first column is one more than the animation number, so 0 means none. With portraitNumber
    // 0 the portrait is therefore class 1 and not class 0, although both use the same walker.
    table.classes = {{0, 0, 0, 0, "walker"}, {1, 0, 0, 0, "walker"}};
    kx::InputStream in(content::writeSceneConfig(table));
    kx::SceneCommonDataManager::getInstance().initWithStream(in, "Scene/scene.config");
  }
};

// Values are actor, unused, tile x, tile y, speed, direction and action + 1. The tile is turned
// into its centre, (10 * 32 + 16, 12 * 32 + 16) = (336, 400), and running the action only records
// that target; the position changes when the driver takes its next frame.
TEST_F(ScriptActionsTest, AWalkTurnsTheObjectAndWalksItToTheTileCentreAtEightPixelsWhenSlow) {
  engine::RefPtr<moq::GameObject> walker = placeObject(3, {100, 400});
  startDriver();
  // Actor 3, unused, tile (10, 12), speed 0, direction 0x100 (low byte 0: Left), action + 1 = 0.
  std::shared_ptr<ScriptActionBase> walk = act(1, {3, 77, 10, 12, 0, 0x100, 0});
  // The action number is lowered by one as the action is built, so a stored 0 becomes -1. The
  // other values, the unused 77 among them, stay as they were.
  EXPECT_EQ(walk->parameters, (std::vector<int32_t>{3, 77, 10, 12, 0, 0x100, -1}));
  EXPECT_EQ(walk->getType(), moq::scriptAction::KindWalk);
  EXPECT_EQ((*walk)(), 1);
  EXPECT_EQ(walker->getObjectDir(), kx::BaseObject::Left);
  EXPECT_EQ(walker->actionID, -1);
  ASSERT_EQ(driver().movingObjs.size(), 1u);
  const moq::MovingObjData& target = driver().movingObjs[0];
  EXPECT_EQ(target.actorID, 3);
  EXPECT_EQ(target.targetX, 10 * kTile + kTile / 2);
  EXPECT_EQ(target.targetDepth, 12 * kTile + kTile / 2);
  frame();
  // Speed 0 still moves: 100 + 8 = 108 in one frame. The depth is already 400, so y does not
  // change.
  EXPECT_NEAR(walker->position.x, 108.0f, 1e-3);
  EXPECT_NEAR(walker->position.y, 400.0f, 1e-3);
  EXPECT_TRUE(driver().getScriptPause());

  // Half a pixel away in x and far away in depth: it walks only in depth.
  driver().movingObjs.clear();
  // The target is (336, 400). Half a pixel in x counts as arrived, so x is neither walked nor
  // snapped to 336, while y goes from 100 to 104 at speed 4.
  walker->position = {336.5f, 100.0f};
  run(1, {3, 0, 10, 12, 4, 1, 1});
  EXPECT_EQ(walker->getObjectDir(), kx::BaseObject::Right);
  EXPECT_EQ(walker->actionID, 0);
  frame();
  EXPECT_FLOAT_EQ(walker->position.x, 336.5f);
  EXPECT_FLOAT_EQ(walker->position.y, 104.0f);

  // A walk of an actor the level does not have does nothing.
  driver().movingObjs.clear();
  EXPECT_EQ(run(1, {9, 0, 1, 1, 1, 1, 1}), 1);
  EXPECT_TRUE(driver().movingObjs.empty());
}

// The driver goes by the kind of the action: walks of type 1 that stand next to each other are all
// started in one doLogic, so two objects set off in the same frame. Type 30 is of the plain kind,
// so it waits for a later turn even right behind a walk.
TEST_F(ScriptActionsTest, WalksThatFollowEachOtherStartTogetherButAWalkAndSeveralWalksDoNot) {
  placeObject(3, {0, 400});
  placeObject(4, {0, 440});
  GameManager& gm = driver();
  gm.addScriptAction(act(1, {3, 0, 30, 12, 4, 1, 1}));
  gm.addScriptAction(act(1, {4, 0, 30, 13, 4, 1, 1}));
  gm.doLogic(true);
  EXPECT_EQ(gm.movingObjs.size(), 2u);
  EXPECT_TRUE(gm.scriptActions.empty());

  // The targets of the first half must go, or the count below would include them.
  gm.movingObjs.clear();
  gm.addScriptAction(act(1, {3, 0, 30, 12, 4, 1, 1}));
  gm.addScriptAction(act(30, {1, 4, 0, 30, 13, 4, 1, 1}));
  gm.doLogic(true);
  EXPECT_EQ(gm.movingObjs.size(), 1u);
  EXPECT_EQ(gm.scriptActions.size(), 1u);
}

// The leading 3 is the number of groups, and seven values follow for each, laid out as in a single
// walk. The count is dropped and the last value of each group is lowered by one, so 22 values
// become 21 parameters.
TEST_F(ScriptActionsTest, SeveralWalksKeepTheirGroupsAndStartEachInOneRun) {
  engine::RefPtr<moq::GameObject> first = placeObject(3, {0, 400});
  engine::RefPtr<moq::GameObject> second = placeObject(4, {0, 440});
  // Two groups, one naming an actor the level lacks; the count is not kept.
  std::shared_ptr<ScriptActionBase> walks =
      act(30, {3, 3, 0, 5, 12, 2, 0, 1, 9, 0, 6, 12, 2, 0, 1, 4, 0, 7, 13, 0, 1, 2});
  EXPECT_EQ(walks->parameters,
            (std::vector<int32_t>{3, 0, 5, 12, 2, 0, 0, 9, 0, 6, 12, 2, 0, 0, 4, 0, 7, 13, 0, 1, 1}));
  EXPECT_EQ(walks->getType(), moq::scriptAction::KindPlain);
  EXPECT_EQ((*walks)(), 1);
  // Actor 9 is skipped without stopping the groups after it, so actor 4 takes the second place in
  // the list.
  ASSERT_EQ(driver().movingObjs.size(), 2u);
  EXPECT_EQ(driver().movingObjs[0].actorID, 3);
  EXPECT_EQ(driver().movingObjs[1].actorID, 4);
  EXPECT_EQ(driver().movingObjs[1].targetX, 7 * kTile + kTile / 2);
  EXPECT_EQ(first->getObjectDir(), kx::BaseObject::Left);
  EXPECT_EQ(second->getObjectDir(), kx::BaseObject::Right);
  EXPECT_EQ(second->actionID, 1);
}

// The values are level, entry tile x, entry tile y and entry direction. Tile (3, 4) becomes the
// point (3 * 32 + 16, 4 * 32 + 16) = (112, 144).
TEST_F(ScriptActionsTest, ALevelChangeNamesTheLevelAndItsEntryAndAsksForTheStageLoad) {
  EXPECT_EQ(run(2, {5, 3, 4, 1}), 1);
  EXPECT_EQ(driver().levelID, 5);
  EXPECT_EQ(driver().entryPosition, engine::Vec2(3 * kTile + kTile / 2, 4 * kTile + kTile / 2));
  EXPECT_EQ(driver().entryDir, 1);
  EXPECT_EQ(hooks_->taken(), (std::vector<std::string>{"stage load"}));

  // A stage load that empties the queue while the driver runs the action: nothing after it runs.
  hooks_->onStageLoad = [] { GameManager::getInstance().forgetLevel(); };
  driver().addScriptAction(act(2, {1, 0, 0, 0}));
  driver().addScriptAction(act(16, {20, 1, 9}));
  driver().doLogic(true);
  EXPECT_TRUE(driver().scriptActions.empty());
  EXPECT_EQ(variate(20), 0);
  EXPECT_EQ(driver().levelID, 1);
}

// The tile is used only when both coordinates are above zero; (0, 5), (5, 0) and (-1, -1) put the
// object back at the point where it was first placed. Direction 0 faces left, while 1 and 2 both
// face right.
TEST_F(ScriptActionsTest, BringingInShowsPlacesAndTurnsTheObjectAndActivatesIt) {
  engine::RefPtr<BroughtInObject> object = place(BroughtInObject::create(), 3, {50, 60});
  struct Case {
    int tx, ty, dir;
    engine::Vec2 at;
    kx::BaseObject::Dir facing;
  };
  const Case cases[] = {
      {3, 4, 0, {3 * kTile + kTile / 2, 4 * kTile + kTile / 2}, kx::BaseObject::Left},
      {0, 5, 1, {50, 60}, kx::BaseObject::Right},
      {5, 0, 2, {50, 60}, kx::BaseObject::Right},
      {-1, -1, 0, {50, 60}, kx::BaseObject::Left},
  };
  int times = 0;
  for (const Case& c : cases) {
    object->setVisible(false);
    // Moved far off before each case, so that (50, 60) can only come from the remembered starting
    // point and not from the object having stayed where it was.
    object->position = {900, 900};
    EXPECT_EQ(run(3, {3, c.tx, c.ty, c.dir}), 1);
    EXPECT_TRUE(object->isVisible());
    EXPECT_EQ(object->position, c.at) << c.tx << "," << c.ty;
    EXPECT_EQ(object->getObjectDir(), c.facing);
    EXPECT_EQ(object->broughtIn, ++times);
  }
  // The level has no actor 8, so nothing is activated, but the result is still 1.
  EXPECT_EQ(run(3, {8, 3, 4, 0}), 1);
  EXPECT_EQ(object->broughtIn, times);
}

// The object keeps its place and is not marked dead, so it stays in the level and is merely out of
// sight. An actor the level lacks gives the same result, 1.
TEST_F(ScriptActionsTest, TakingOutHidesTheObjectOnly) {
  engine::RefPtr<moq::GameObject> object = placeObject(3, {50, 60});
  EXPECT_EQ(run(4, {3}), 1);
  EXPECT_FALSE(object->isVisible());
  EXPECT_FALSE(object->dead);
  EXPECT_EQ(object->position, engine::Vec2(50, 60));
  EXPECT_EQ(run(4, {12}), 1);
}

// Values are actor, action, mode, end action and a fifth value handed on as it is. The mode is
// reduced to a flag, 7 becoming 1, and unlike in a walk the action number is not lowered: 2 stays
// 2. The record is queued with started false, since the change itself is left to the driver.
TEST_F(ScriptActionsTest, AnAnimationChangeQueuesItsRecordForTheDriver) {
  std::shared_ptr<ScriptActionBase> change = act(5, {3, 2, 7, 1, 9});
  EXPECT_EQ(change->parameters, (std::vector<int32_t>{3, 2, 1, 1, 9}));
  EXPECT_EQ(change->getType(), moq::scriptAction::KindAnimationChange);
  EXPECT_EQ((*change)(), 1);
  run(5, {4, 0, 0, 2, 0});
  ASSERT_EQ(driver().objChangeActions.size(), 2u);
  const moq::ObjChangeActionData& once = driver().objChangeActions[0];
  EXPECT_FALSE(once.started);
  EXPECT_TRUE(once.mode);
  EXPECT_EQ(once.actorID, 3);
  EXPECT_EQ(once.actionID, 2);
  EXPECT_EQ(once.endActionID, 1);
  EXPECT_EQ(once.fifthValue, 9);
  EXPECT_EQ(once.reserved1, 0);
  EXPECT_EQ(once.reserved2, 0);
  EXPECT_FALSE(driver().objChangeActions[1].mode);
}

// Values are property, set flag, value and, last, the actor. Any flag other than 0 replaces the
// property; 0 adds to it, as in 40 - 15 = 25. Burst is scaled by 100 first, so a change of 2 on 50
// gives 250.
TEST_F(ScriptActionsTest, PropertiesAreSetOrChangedAndBurstCountsInHundreds) {
  struct Case {
    const char* name;
    int property, setFlag, value;
    bool had;
    float before, after;  // -1: absent
  };
  const Case cases[] = {
      {"Burst 3 is 300", kx::Burst, 1, 3, false, -1, 300},
      {"set replaces", kx::Hp, 2, 5, true, 40, 5},
      {"change adds", kx::Hp, 0, -15, true, 40, 25},
      {"change of Burst adds hundreds", kx::Burst, 0, 2, true, 50, 250},
      {"change leaves an absent property absent", kx::Armor, 0, 100, false, -1, -1},
  };
  for (const Case& c : cases) {
    engine::RefPtr<moq::GameObject> object = placeObject(3);
    // Emptied so that a property a case calls absent is really missing, and not a default from the
    // object's creation. A change must not create it.
    object->properties.clear();
    if (c.had) object->setObjectProperty(c.property, c.before);
    EXPECT_EQ(run(6, {c.property, c.setFlag, c.value, 3}), 0) << c.name;
    EXPECT_FLOAT_EQ(object->getObjectProperty(c.property), c.after) << c.name;
    object->removeFromParent();
    // Each case places a new object under actor 3. Unless the old one leaves the source list as
    // well as the scene, the lookup by actor could find it instead.
    kx::GameObjectManager::getInstance().sourceObjects.clear();
  }
  EXPECT_EQ(run(6, {kx::Hp, 1, 5, 44}), 0);
}

// The line is split at the first bar into speaker and text after translation, so the German text
// supplies both. A bar at the very start does not split: the hero is the speaker and the bar stays
// in the text.
TEST_F(ScriptActionsTest, ADialogLineTakesItsPortraitNameAndTranslatedText) {
  setSceneTable(0);
  placeObject(3);
  engine::RefPtr<fight_test::RecordingFighter> fighter = hero({0, 0});
  // "Guard|Stop there" is the dialog text; its translation as a dialog text differs from the game-data one.
  content::I18nIndexSource index;
  // The same source text has number 1 as game data and 2 as dialog. Looking it up in the wrong
  // group would give "Falsch" and "nein", which the cases below would catch.
  index.languages = {"EN", "DE"};
  index.texts[kx::MultiLanguageManager::GameDataText] = {{"Guard|Stop there", 1}};
  index.texts[kx::MultiLanguageManager::DialogText] = {{"Guard|Stop there", 2}};
  content::LanguageDataSource german;
  german.texts[kx::MultiLanguageManager::GameDataText] = {{1, "Falsch|nein"}};
  german.texts[kx::MultiLanguageManager::DialogText] = {{2, "Wache|Halt"}};
  kx::InputStream indexIn(content::writeI18nIndex(index));
  kx::MultiLanguageManager::getInstance().initWithStream(indexIn, "i18n/i18n.bin");
  dir().write("i18n/DE/data.bin", content::writeLanguageData(german));
  kx::MultiLanguageManager::getInstance().changeLanguageByTag("DE");
  load({}, {"Guard|Stop there", "|Stop", "Stop there"});

  const kx::AnimationID none{-1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  const kx::AnimationID portraitClass1Action2{1, 2, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward};
  struct Case {
    const char* name;
    std::vector<int32_t> values;  // first, actor, layout, portrait + 1, text
    kx::AnimationID portrait;
    std::string speaker, text;
    bool layout;
  };
  // The portrait value is the action + 1, so 3 gives action 2 and 0 gives -1. Layout is true for 1
  // only, which is why the case with 2 expects false. Actor 0 is the hero, whose portrait comes
  // from the game hooks and not from the table.
  const std::vector<Case> cases = {
      {"translated and split", {9, 3, 1, 3, 0}, portraitClass1Action2, "Wache", "Halt", true},
      {"a bar in front names no one", {0, 3, 2, 3, 1}, portraitClass1Action2, "Kai", "|Stop", false},
      {"no bar: the hero speaks",
       {0, -1, 0, 0, 2},
       {1, -1, 0, true, kx::AniPlayStateLoop, kx::AniPlayTypeForward},
       "Kai",
       "Stop there",
       false},
      {"the hero's own portrait", {0, 0, 0, 3, 0}, hooks_->heroPortrait, "Wache", "Halt", false},
      {"a text the level lacks", {0, 3, 0, 3, 9}, portraitClass1Action2, "Kai", "", false},
  };
  for (const Case& c : cases) {
    std::shared_ptr<ScriptActionBase> line = act(10, c.values);
    EXPECT_EQ(line->getType(), moq::scriptAction::KindDialog);
    // Cleared before each line, so that pending and the other fields can only have been set by
    // this case.
    driver().dialogInfo = {};
    EXPECT_EQ((*line)(), 2) << c.name;
    const moq::scriptAction::DialogInfo& info = driver().dialogInfo;
    EXPECT_TRUE(info.pending) << c.name;
    EXPECT_EQ(info.firstValue, c.values[0]) << c.name;
    EXPECT_EQ(info.actorID, c.values[1]) << c.name;
    EXPECT_EQ(info.layout, c.layout) << c.name;
    EXPECT_EQ(info.portrait, c.portrait) << c.name;
    EXPECT_EQ(info.name, c.speaker) << c.name;
    EXPECT_EQ(info.text, c.text) << c.name;
    EXPECT_FALSE(info.keepOpen) << c.name;
  }

  // Without a portrait class (the header names an animation number no class has): no portrait.
  setSceneTable(4);
  run(10, {0, 3, 0, 3, 0});
  EXPECT_EQ(driver().dialogInfo.portrait, none);
}

// The line puts the hold on in the frame in which it runs, and the panel is there by the next one.
// The variate change queued behind it shows whether the scripts are still held: variate 20 stays 0
// until the touch and is 7 a frame later.
TEST_F(ScriptActionsTest, ADialogLineHoldsTheScriptsUntilThePanelIsTouched) {
  load({}, {"Guard|Stop there"});
  startDriver();
  GameManager& gm = driver();
  gm.addScriptAction(act(10, {0, 3, 0, 0, 0}));
  gm.addScriptAction(act(16, {20, 1, 7}));
  frame();
  EXPECT_TRUE(gm.scriptHold);
  frame();
  moq::ScriptDialogPanel* panel = panelOnScene();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->shownName(), "Guard");
  EXPECT_EQ(panel->shownText(), "Stop there");
  EXPECT_EQ(panel->parent(), &scene());
  // A touch in the first half second is not taken; the line stays, and so does the hold.
  engine::InputRouter::shared().inject(engine::TouchPhase::Began, 1, {400, 240});
  engine::InputRouter::shared().inject(engine::TouchPhase::Ended, 1, {400, 240});
  frames(20);
  EXPECT_TRUE(gm.scriptHold);
  EXPECT_EQ(variate(20), 0);
  // 20 + 12 = 32 frames take the panel past its first half second, 30 frames at 60 a second. The
  // early touch was dropped, not kept for later, so the hold must still be on here.
  frames(12);
  EXPECT_TRUE(gm.scriptHold);
  engine::InputRouter::shared().inject(engine::TouchPhase::Began, 2, {400, 240});
  engine::InputRouter::shared().inject(engine::TouchPhase::Ended, 2, {400, 240});
  // Lifted by the touch itself, before any frame runs; the next frame then takes the waiting
  // action.
  EXPECT_FALSE(gm.scriptHold);
  frame();
  EXPECT_EQ(variate(20), 7);
  EXPECT_EQ(panelOnScene(), nullptr);

  // A form that cannot show the line lets the scripts go on rather than wait for good.
  engine::RefPtr<engine::Node> notAPanel = engine::Node::create();
  // The node is a valid form but not a dialog panel. The hold still goes on when the line runs and
  // comes off one frame later, when the driver tries to show it.
  gm.dialogForm = notAPanel.get();
  gm.addScriptAction(act(10, {0, 3, 0, 0, 0}));
  frame();
  EXPECT_TRUE(gm.scriptHold);
  frame();
  EXPECT_FALSE(gm.scriptHold);
}

// Some indexes are commands and not plain storage. 5, 6 and 10 call the game and 15 does nothing;
// these four leave the variate as it was, so the 9 passed to them is not stored. 1 and 8 store the
// value whatever the flag, while 4 and 9 add it when the flag is 0, as in 5 + 2 = 7.
TEST_F(ScriptActionsTest, VariatesAreSetOrChangedAndStageCommandsCallTheGame) {
  struct Case {
    const char* name;
    std::vector<int32_t> values;  // index, set flag, value
    int variateIndex, before, after;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"1 sets whatever the flag", {1, 0, 3}, 1, 5, 3, {"refresh fm1 or18"}},
      {"4 changed", {4, 0, 2}, 4, 5, 7, {"refresh fm1 bt1"}},
      {"4 set", {4, 1, 2}, 4, 5, 2, {"refresh fm1 bt1"}},
      {"9 changed", {9, 0, 5}, 9, 1, 6, {}},
      {"9 set", {9, 3, 5}, 9, 1, 5, {}},
      {"5 the main menu", {5, 1, 9}, 5, 0, 0, {"main menu"}},
      {"6 the stage choice", {6, 1, 9}, 6, 0, 0, {"stage select"}},
      {"8 refreshes, then sets", {8, 0, 4}, 8, 1, 4, {"refresh"}},
      {"10 the first start is over", {10, 1, 9}, 10, 2, 2, {"first start done"}},
      {"15 nothing", {15, 1, 9}, 15, 2, 2, {}},
  };
  for (const Case& c : cases) {
    setVariate(c.variateIndex, c.before);
    EXPECT_EQ(run(16, c.values), 0) << c.name;
    EXPECT_EQ(variate(c.variateIndex), c.after) << c.name;
    // Taking the calls also empties the list, so each case sees only its own.
    EXPECT_EQ(hooks_->taken(), c.calls) << c.name;
  }
}

// Index 3 asks for the results form, or for the trial hero's form when there is a hero to show.
// The hold goes on for the form to lift later; if no form can be shown it is taken off again at
// once, with the result still 1.
TEST_F(ScriptActionsTest, TheEndOfTheStagePopsUpTheResultOrTheTrialHero) {
  GameManager& gm = driver();
  EXPECT_EQ(run(16, {3, 0, 0}), 1);
  EXPECT_TRUE(gm.scriptHold);
  EXPECT_EQ(hooks_->taken(), (std::vector<std::string>{"form count"}));

  gm.scriptHold = false;
  hooks_->trialHero = 2;
  EXPECT_EQ(run(16, {3, 0, 0}), 1);
  EXPECT_EQ(hooks_->taken(), (std::vector<std::string>{"show hero 2", "form heroshow"}));

  // No result form could be shown: nothing would ever lift the hold.
  hooks_->formsExist = false;
  hooks_->trialHero = 0;
  EXPECT_EQ(run(16, {3, 0, 0}), 1);
  EXPECT_FALSE(gm.scriptHold);
}

// The value is a record of type 23, which names the form. The hold and the pause start at once,
// but the form is opened by a task on the main queue, so no call is recorded before drain(). The
// leave callback is what ends both.
TEST_F(ScriptActionsTest, AScriptFormPausesTheFightUntilItLeaves) {
  setGameData({1, 0}, "shopform");
  GameManager& gm = driver();
  EXPECT_EQ(run(16, {7, 0, 0}), 1);
  EXPECT_TRUE(gm.scriptHold);
  EXPECT_TRUE(gm.isPaused());
  EXPECT_EQ(gm.pauseTag, -1);
  EXPECT_TRUE(hooks_->taken().empty());
  engine::TaskQueue::main().drain();
  EXPECT_EQ(hooks_->taken(), (std::vector<std::string>{"form shopform"}));
  EXPECT_TRUE(gm.isPaused());
  ASSERT_TRUE(hooks_->leave);
  hooks_->leave();
  EXPECT_FALSE(gm.scriptHold);
  EXPECT_FALSE(gm.isPaused());
  EXPECT_EQ(gm.pauseTag, 0);

  // A record without a form, or a form that cannot be shown: lifted on the same turn.
  for (int record : {5, 0}) {
    hooks_->formsExist = record != 0;
    run(16, {7, 0, record});
    engine::TaskQueue::main().drain();
    EXPECT_FALSE(gm.scriptHold) << record;
    EXPECT_FALSE(gm.isPaused()) << record;
  }
}

// The record in type 13 is a pair of scene class and action. A class or action that does not exist
// adds no player to the layer, and the result is 0 either way.
TEST_F(ScriptActionsTest, AScreenAnimationPlaysOnceOnThePopUpLayerAndGoes) {
  setSceneTable(0);
  engine::RefPtr<engine::Node> layer = engine::Node::create();
  scene().addChild(layer);
  hooks_->popUpLayer = layer.get();
  struct Case {
    std::vector<int32_t> pair;
    bool shown;
  };
  // Class 0 is the walker; its action 1 plays three ticks. Action 5 the walker lacks; class 9 is no class.
  const Case cases[] = {{{0, 1}, true}, {{0, 5}, false}, {{9, 0}, false}, {{-1, 0}, false}};
  for (const Case& c : cases) {
    setGameData(c.pair, "");
    EXPECT_EQ(run(16, {2, 0, 0}), 0);
    ASSERT_EQ(layer->children().size(), c.shown ? 1u : 0u) << c.pair[0] << "," << c.pair[1];
    if (!c.shown) continue;
    auto* player = dynamic_cast<kx::AniPlayer*>(layer->children()[0].get());
    ASSERT_NE(player, nullptr);
    // The middle of the 854 by 480 screen.
    EXPECT_EQ(player->position(), engine::Vec2(427, 240));
    frames(6);
    // The player removes itself when its animation ends. The next case depends on that, as it
    // counts the children of the same layer.
    EXPECT_TRUE(layer->children().empty());
  }
  // A record that is no pair shows nothing either.
  content::GameDataSource data;
  data.types.resize(14);
  data.types[13].fields = {{"n", 1, 0}};
  data.types[13].records.push_back({{}, {content::GameDataSource::Value::integer(4)}});
  kx::InputStream in(content::writeGameData(data));
  kx::EditorDataManager::getInstance().initGameDataWithStream(in, "gamedata.bin");
  run(16, {2, 0, 0});
  EXPECT_TRUE(layer->children().empty());
}

// The first value picks the effect and the second is its amount. Fade times are hundredths of a
// second divided as whole numbers: 150 gives 1 s and 250 gives 2 s.
TEST_F(ScriptActionsTest, ScreenEffectsShakeMoveTheBarsAndFadeInWholeSeconds) {
  GameManager& gm = driver();
  engine::RefPtr<engine::FillNode> fade = engine::FillNode::create({0, 0, 0, 0});
  engine::RefPtr<engine::FillNode> top = engine::FillNode::create({0, 0, 0, 255});
  scene().addChild(fade);
  scene().addChild(top);
  gm.fadeLayer = fade.get();
  gm.topBar = top.get();
  EXPECT_EQ(run(22, {0, 6}), 1);
  EXPECT_EQ(gm.shakeValue, 6);
  EXPECT_EQ(run(22, {1, 20}), 1);
  EXPECT_EQ(gm.shakeFrames, 20);
  EXPECT_EQ(kx::CameraManager::getInstance().randomShakeFrames, 20);

  // 20 percent of a 480-pixel screen: the top bar ends at 240 + 0.8 * 240.
  EXPECT_EQ(run(22, {2, 20}), 1);
  frames(61);
  EXPECT_FLOAT_EQ(top->position().y, 432.0f);
  EXPECT_EQ(run(22, {3, 0}), 1);
  frames(61);
  EXPECT_FLOAT_EQ(top->position().y, 480.0f);

  // 150 hundredths fade in over 1 s, not 1.5 s.
  EXPECT_EQ(run(22, {4, 150}), 1);
  frames(61);
  EXPECT_EQ(fade->opacity(), 255);
  EXPECT_TRUE(fade->isVisible());
  EXPECT_EQ(run(22, {5, 250}), 1);
  // 250 hundredths take 2 s, or 120 frames: the fade is still visible after 100 and gone by 130. A
  // fade of 2.5 s would last 150 frames and still show at 130.
  frames(100);
  EXPECT_GT(fade->opacity(), 0);
  frames(30);
  EXPECT_FALSE(fade->isVisible());

  // Command 6 does nothing, and still stops the queue for the frame.
  gm.shakeValue = 0;
  EXPECT_EQ(run(22, {6, 99}), 1);
  EXPECT_EQ(gm.shakeValue, 0);
}

// Type 23 aims at a tile centre, here (1296, 336), and type 25 at the place an object has now;
// both let go of the object being followed. Type 24 follows an object, so the view moves along
// with it.
TEST_F(ScriptActionsTest, TheCameraGoesToATileOrAnObjectOrFollowsOne) {
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  engine::RefPtr<moq::GameObject> boss = placeObject(6, {2300, 350});
  engine::RefPtr<fight_test::RecordingFighter> fighter = hero({100, 400});
  camera.focusObject = fighter.get();

  EXPECT_EQ(run(23, {40, 10, 3}), 0);
  EXPECT_EQ(camera.focusObject.get(), nullptr);
  EXPECT_EQ(camera.focusPoint, engine::Vec2(40 * kTile + kTile / 2, 10 * kTile + kTile / 2));
  EXPECT_EQ(run(24, {0}), 0);
  EXPECT_EQ(camera.focusObject.get(), fighter.get());
  EXPECT_EQ(run(25, {6, 0}), 0);
  EXPECT_EQ(camera.focusObject.get(), nullptr);
  EXPECT_EQ(camera.focusPoint, engine::Vec2(2300, 350));

  // No such object: moving to it keeps what the camera follows; following it follows nothing.
  camera.focusObject = fighter.get();
  engine::LogCapture log;
  EXPECT_EQ(run(25, {17, 0}), 0);
  EXPECT_EQ(camera.focusObject.get(), fighter.get());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(run(24, {17}), 0);
  EXPECT_EQ(camera.focusObject.get(), nullptr);
}

// The frame that runs the delay already counts as one of its three, so 2 are left after it. Two
// more frames use them up, and the queued change runs in the fourth.
TEST_F(ScriptActionsTest, TheDelayHoldsTheQueueForItsFrames) {
  startDriver();
  GameManager& gm = driver();
  gm.addScriptAction(act(26, {3}));
  gm.addScriptAction(act(16, {20, 1, 1}));
  frame();
  EXPECT_EQ(gm.scriptDelay, 2);
  frames(2);
  EXPECT_EQ(variate(20), 0);
  frame();
  EXPECT_EQ(variate(20), 1);
}

// The result is 2 when the game started the tutorial and 0 when it did not. A hold without a
// running tutorial would have nothing to end it, so the driver must not hold on 0.
TEST_F(ScriptActionsTest, ATutorialHoldsTheScriptsOnlyWhenOneStarted) {
  hooks_->tutorials = 2;
  EXPECT_EQ(run(27, {1}), 2);
  EXPECT_EQ(run(27, {2}), 0);
  EXPECT_EQ(hooks_->taken(), (std::vector<std::string>{"tutorial 1", "tutorial 2"}));
  driver().addScriptAction(act(27, {5}));
  driver().doLogic(true);
  EXPECT_FALSE(driver().scriptHold);
}

TEST_F(ScriptActionsTest, OnlyTheListedTypesBuildAnAction) {
  for (int type = 0; type <= 40; ++type) {
    const bool builds = type == 1 || type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 10 ||
                        type == 16 || (type >= 22 && type <= 27) || type == 30;
    // Calls the factory directly because act() treats a missing action as a failure. Seven zeros
    // are enough values for every type that builds, including the seven-value walk.
    const std::shared_ptr<ScriptActionBase> action = createScriptAction({type, {0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(action != nullptr, builds) << type;
    if (action) EXPECT_EQ(action->type, type);
  }
}

}  // namespace
