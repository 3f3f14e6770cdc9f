// The stage-script file and runner: "Scene/script.bin" read from bytes written by hand, the triggers,
// the conditions and their compare codes, the step order, and the decoding of action blocks into the
// fight driver's queue.
#include "game/script/ScriptManager.h"

#include <gtest/gtest.h>

#include "component/control/ControlManager.h"
#include "engine/core/Log.h"
#include "game/script/ScriptActions.h"
#include "tests/game/script/ScriptFixture.h"

namespace {

using moq::ScriptManager;
using script_test::addToVariate;
using script_test::levelScripts;
using script_test::levelTexts;
using script_test::noTrigger;
using script_test::Raw;
using script_test::Script;
using script_test::scriptFile;
using script_test::section;
using State = kx::ControlManager::ControlState;

using ScriptManagerTest = script_test::ScriptFixture;

// One level, one script of one step: trigger 2, "variate 8 == 1", then "variate 9 += 5"; one text.
const Raw kWorkedFile{0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1b, 0x00, 0x01, 0x00, 0x01,
                      0x00, 0x00, 0x00, 0x06, 0x02, 0x01, 0x02, 0x00, 0x08, 0x02, 0x00, 0x01, 0x00, 0x00,
                      0x00, 0x06, 0x01, 0x10, 0x00, 0x09, 0x00, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00, 0x16, 0x00, 0x01, 0x00, 0x00, 0x00, 0x10, 0x47, 0x75, 0x61,
                      0x72, 0x64, 0x7c, 0x53, 0x74, 0x6f, 0x70, 0x20, 0x74, 0x68, 0x65, 0x72, 0x65};

TEST_F(ScriptManagerTest, TheWorkedFileFiresExactlyWhenVariateEightIsOne) {
  ASSERT_EQ(kWorkedFile.size(), 69u);
  loadFile(kWorkedFile, 0);
  ASSERT_EQ(scripts().getScripts().size(), 1u);
  ASSERT_EQ(scripts().getScripts()[0].size(), 1u);
  EXPECT_EQ(scripts().getScripts()[0][0].condition, (moq::ScriptBytes{2, 1, 2, 0, 8, 2, 0, 1}));
  EXPECT_EQ(scripts().getScriptDialogTextBy(0), "Guard|Stop there");
  EXPECT_EQ(scripts().getScriptDialogTextBy(1), "");
  EXPECT_EQ(scripts().getScriptDialogTextBy(-1), "");
  EXPECT_FALSE(scripts().isDamaged());

  engine::RefPtr<moq::GameObject> object = scripted(4, 0);
  startDriver();
  for (int v8 : {0, 2, -1, 1}) {
    setVariate(8, v8);
    frame();
    EXPECT_EQ(variate(9), v8 == 1 ? 5 : 0) << v8;
  }
  // A one-step script without a trigger fires every frame while its condition holds.
  frames(3);
  EXPECT_EQ(variate(9), 20);
  EXPECT_EQ(object->scriptStepIndex, 0);
}

TEST_F(ScriptManagerTest, ParametersAreUnsignedBytesAndSignedPairs) {
  const moq::ScriptBytes bytes{0xFF, 0xFF, 0xFE, 0x7F};
  size_t at = 0;
  EXPECT_EQ(ScriptManager::readFromByteArray(bytes, at, 1), 255);
  EXPECT_EQ(ScriptManager::readFromByteArray(bytes, at, 2), -2);
  EXPECT_EQ(at, 3u);
  // What does not fit is not read, and the position stays.
  EXPECT_EQ(ScriptManager::readFromByteArray(bytes, at, 2), std::nullopt);
  EXPECT_EQ(ScriptManager::readFromByteArray(bytes, at, 3), std::nullopt);
  EXPECT_EQ(at, 3u);
  EXPECT_EQ(ScriptManager::readFromByteArray(bytes, at, 1), 0x7F);
}

TEST_F(ScriptManagerTest, CompareCodesOfTheScripts) {
  struct Case {
    int op;
    bool less, equal, greater;  // 3 op 5, 5 op 5, 7 op 5
  };
  const Case cases[] = {{0, false, false, true},  {1, false, true, true},    {2, false, true, false},
                        {3, true, true, false},   {4, true, false, false},   {5, true, false, true},
                        {6, false, false, false}, {255, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptManager::compare(3, c.op, 5), c.less) << c.op;
    EXPECT_EQ(ScriptManager::compare(5, c.op, 5), c.equal) << c.op;
    EXPECT_EQ(ScriptManager::compare(7, c.op, 5), c.greater) << c.op;
  }
}

TEST_F(ScriptManagerTest, ALevelIsReadInsideItsSlotAndTheTextsAreFoundByTheTable) {
  // Level 1 sits between two others, and its slot holds bytes after its data: the texts are still found
  // where the table says section 1 ends.
  const Raw other = levelScripts({{{noTrigger(0, {}), addToVariate(1, 1)}}});
  Raw middle = levelScripts({{{noTrigger(0, {}), addToVariate(2, 1)}}, {{noTrigger(0, {}), addToVariate(3, 1)}}});
  middle.u8(0xEE).u8(0xEE);
  const Raw file = scriptFile({other, middle, other}, {levelTexts({"a"}), levelTexts({"b", "c"}), levelTexts({})});
  loadFile(file, 1);
  ASSERT_EQ(scripts().getScripts().size(), 2u);
  EXPECT_EQ(scripts().getScripts()[1][0].action, addToVariate(3, 1).bytes());
  ASSERT_EQ(scripts().getDialogTexts().size(), 2u);
  EXPECT_EQ(scripts().getScriptDialogTextBy(1), "c");
  EXPECT_FALSE(scripts().isDamaged());

  // A level the script table does not have has no scripts; its texts are still read when section 2
  // lists it, with the same guard.
  const Raw twoTextLevels = scriptFile({other}, {levelTexts({"x"}), levelTexts({"y"})});
  for (auto [level, text] : std::vector<std::pair<int, std::string>>{{1, "y"}, {-1, ""}, {2, ""}, {40000, ""}}) {
    loadFile(twoTextLevels, level);
    EXPECT_TRUE(scripts().getScripts().empty()) << level;
    EXPECT_EQ(scripts().getScriptDialogTextBy(0), text) << level;
    EXPECT_FALSE(scripts().isDamaged()) << level;
  }
}

TEST_F(ScriptManagerTest, ABrokenScriptIsRefusedWholeAndTheRestOfTheFileStillCounts) {
  const Raw good = Raw().i16(1).i32(0).u8(2).u8(0).i32(0).u8(0);  // one step: no trigger, no actions
  struct Case {
    const char* name;
    Raw slot;
    size_t kept;
  };
  const std::vector<Case> cases = {
      {"negative condition length", Raw().i16(2).add(good.bytes()).i16(1).i32(-1).u8(2).u8(0), 1},
      {"action block past the end", Raw().i16(2).add(good.bytes()).i16(1).i32(0).u8(2).u8(0).i32(50).u8(0), 1},
      {"negative step count", Raw().i16(2).add(good.bytes()).i16(-3), 1},
      {"step count past the end", Raw().i16(1).i16(30000), 0},
      {"script count past the data", Raw().i16(3).add(good.bytes()), 1},
  };
  for (const Case& c : cases) {
    loadFile(scriptFile({c.slot}, {levelTexts({"t"})}), 0);
    EXPECT_EQ(scripts().getScripts().size(), c.kept) << c.name;
    EXPECT_TRUE(scripts().isDamaged()) << c.name;
    EXPECT_EQ(scripts().getScriptDialogTextBy(0), "t") << c.name;
  }

  // Offsets that run backwards give the level no scripts; the table's end still finds the texts.
  const Raw slot = levelScripts({{{noTrigger(0, {}), addToVariate(2, 1)}}});
  Raw backwards = Raw().i16(2).i32(int64_t(slot.size())).i32(0).i32(int64_t(slot.size())).add(slot.bytes());
  backwards.add(section({levelTexts({"t"})}).bytes());
  loadFile(backwards, 0);
  EXPECT_TRUE(scripts().getScripts().empty());
  EXPECT_TRUE(scripts().isDamaged());
  EXPECT_EQ(scripts().getScriptDialogTextBy(0), "t");

  // A table that ends past the file, or a negative level count, leaves nothing to read.
  for (const Raw& broken : {Raw().i16(1).i32(0).i32(9999), Raw().i16(-1).i32(0)}) {
    loadFile(broken, 0);
    EXPECT_TRUE(scripts().getScripts().empty());
    EXPECT_TRUE(scripts().getDialogTexts().empty());
    EXPECT_TRUE(scripts().isDamaged());
  }

  // A text cut short is dropped with what follows; the texts before it stay.
  Raw texts = levelTexts({"one"});
  texts = Raw().i16(3).i16(1).i16(77).str("one").i16(0).i16(40).u8('x');
  loadFile(scriptFile({slot}, {texts}), 0);
  ASSERT_EQ(scripts().getDialogTexts().size(), 1u);
  EXPECT_EQ(scripts().getDialogTexts()[0].values, (std::vector<int16_t>{77}));
  EXPECT_EQ(scripts().getScripts().size(), 1u);
}

TEST_F(ScriptManagerTest, AMissingFileLeavesTheLevelWithoutScriptsAndTexts) {
  load({{{noTrigger(0, {}), addToVariate(2, 1)}}}, {"t"});
  ASSERT_EQ(scripts().getScripts().size(), 1u);
  scripts().initLevelScriptWithFile("Scene/no-such-script.bin", 0);
  EXPECT_TRUE(scripts().getScripts().empty());
  EXPECT_TRUE(scripts().getDialogTexts().empty());
}

TEST_F(ScriptManagerTest, EachTriggerTestsTheHeroTheButtonOrTheObject) {
  // Script s has one step of trigger kTriggers[s] and no conditions.
  const int kTriggers[] = {0, 1, 3, 5, 4};
  std::vector<Script> levelZero;
  for (int trigger : kTriggers) levelZero.push_back({{Raw{trigger, 0}, addToVariate(20, 1)}});
  load(levelZero);
  const engine::Rect box{100, 100, 100, 100};
  std::vector<engine::RefPtr<moq::GameObject>> objects;
  for (int s = 0; s < 5; ++s) objects.push_back(scripted(10 + s, s, box));
  engine::RefPtr<fight_test::RecordingFighter> fighter = hero({150, 150});

  struct Case {
    const char* name;
    engine::Vec2 heroAt;
    float heroHeight;
    bool hasHero, pressed, dead;
    int buttons;
    std::vector<size_t> fired;  // per trigger 0, 1, 3, 5, 4
  };
  const std::vector<Case> cases = {
      {"hero in the box", {150, 150}, 0, true, false, false, 1, {1, 0, 0, 0, 1}},
      {"on the box's edge", {200, 100}, 0, true, false, false, 1, {1, 0, 0, 0, 1}},
      {"hero in the air in the box", {150, 150}, -10, true, false, false, 1, {0, 0, 0, 0, 1}},
      {"button pressed in the box", {150, 150}, 0, true, true, false, 1, {1, 1, 0, 0, 1}},
      {"button pressed outside", {250, 150}, 0, true, true, false, 1, {0, 0, 0, 1, 1}},
      {"no buttons at all", {150, 150}, 0, true, true, false, 0, {1, 0, 0, 0, 1}},
      {"no hero", {150, 150}, 0, false, true, false, 1, {0, 0, 0, 0, 1}},
      {"dead object", {250, 150}, 0, true, false, true, 1, {0, 0, 1, 1, 1}},
  };
  kx::ControlManager& controls = kx::ControlManager::getInstance();
  for (const Case& c : cases) {
    fighter->position = c.heroAt;
    fighter->height = c.heroHeight;
    driver().setHero(c.hasHero ? fighter.get() : nullptr);
    controls.initButtonControlCount(c.buttons);
    controls.setActivate(true);
    if (c.pressed) controls.setButtonState(0, State::Pressed, true);
    engine::TaskQueue::main().drain();
    std::vector<size_t> fired;
    for (auto& object : objects) {
      object->dead = c.dead;
      runScripts(object.get());
      fired.push_back(driver().scriptActions.size());
      driver().scriptActions.clear();
    }
    EXPECT_EQ(fired, c.fired) << c.name;
    engine::TaskQueue::main().clear();
  }
}

TEST_F(ScriptManagerTest, VariateAndPropertyConditionsTestAndTheOthersAreReadByTheTable) {
  engine::RefPtr<moq::GameObject> target = placeObject(3);
  target->setObjectProperty(kx::Hp, 2.9f);
  setVariate(8, 1);
  struct Case {
    const char* name;
    Raw condition;
    bool holds;
  };
  const std::vector<Case> cases = {
      {"variate 8 == 1", noTrigger(1, {2, 0, 8, 2, 0, 1}), true},
      {"variate 8 != 1", noTrigger(1, {2, 0, 8, 5, 0, 1}), false},
      {"property truncated: Hp 2.9 == 2", noTrigger(1, {6, 0, 3, 0, 1, 2, 0, 2}), true},
      {"property of a missing actor", noTrigger(1, {6, 0, 9, 0, 1, 3, 0, 0}), false},
      {"absent property reads -1", noTrigger(1, {6, 0, 3, 0, 5, 2, 0xFF, 0xFF}), true},
      {"an empty list holds", noTrigger(0, {}), true},
      // Types without a test read their parameters by the table, so the variate after them is in step.
      {"0, 7 then a failing variate", noTrigger(3, {0, 0, 1, 2, 0, 3, 7, 0, 1, 0, 2, 1, 2, 0, 8, 4, 0, 0}), false},
      {"1, 3, 4, 5, 8, 9 then variate", noTrigger(7, {1, 0, 0, 0, 0, 0, 3, 0, 0, 4, 0, 0, 0, 0, 0, 5, 0, 0,
                                                      8, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 2, 0, 8, 2, 0, 1}),
       true},
      {"a type without a size", noTrigger(2, {2, 0, 8, 2, 0, 1, 10, 0, 0}), false},
      {"cut short", noTrigger(1, {2, 0, 8, 2, 0}), false},
      {"fewer conditions than counted", noTrigger(2, {2, 0, 8, 2, 0, 1}), false},
  };
  engine::RefPtr<moq::GameObject> object = scripted(4, 0);
  for (const Case& c : cases) {
    EXPECT_EQ(scripts().checkCondition(object.get(), c.condition.bytes()), c.holds) << c.name;
  }
}

TEST_F(ScriptManagerTest, StepsAreCheckedFromTheNextIndexAndTheLastFiringStepWins) {
  // Three steps that all fire: the pass takes the last one, and the next pass starts over at step 0.
  load({{{noTrigger(0, {}), addToVariate(20, 1)},
         {noTrigger(0, {}), addToVariate(21, 1)},
         {noTrigger(0, {}), addToVariate(22, 1)}}});
  engine::RefPtr<moq::GameObject> object = scripted(4, 0);
  int fired = 0;
  const int listener = scripts().addListener([&fired] { ++fired; });
  object->scriptStepIndex = 2;
  runScripts(object.get());
  ASSERT_EQ(driver().scriptActions.size(), 1u);
  EXPECT_EQ(object->scriptStepIndex, 0);
  EXPECT_EQ(fired, 1);
  // While actions wait, no step is checked.
  runScripts(object.get());
  EXPECT_EQ(driver().scriptActions.size(), 1u);
  (*driver().scriptActions.front())();
  driver().scriptActions.clear();
  EXPECT_EQ(variate(22), 1);

  runScripts(object.get());
  ASSERT_EQ(driver().scriptActions.size(), 1u);
  (*driver().scriptActions.front())();
  driver().scriptActions.clear();
  EXPECT_EQ(variate(22), 2);
  EXPECT_EQ(variate(20), 0);
  EXPECT_EQ(fired, 4);  // every firing step of the pass calls the listeners
  scripts().removeListener(listener);
  runScripts(object.get());
  EXPECT_EQ(fired, 4);

  // A next-step index past the script starts over; a script index the level does not have is no script.
  driver().scriptActions.clear();
  object->scriptStepIndex = 7;
  runScripts(object.get());
  EXPECT_EQ(driver().scriptActions.size(), 1u);
  driver().scriptActions.clear();
  for (int index : {1, 500, -1}) {
    object->baseInfo5 = index;
    runScripts(object.get());
    EXPECT_TRUE(driver().scriptActions.empty()) << index;
  }
}

TEST_F(ScriptManagerTest, AStepWithAFailingTriggerOrConditionIsPassedOver) {
  // Step 0 never fires; step 1 fires once variate 8 is 1 and moves the next index past itself.
  load({{{Raw{3, 0}, addToVariate(20, 1)}, {noTrigger(1, {2, 0, 8, 2, 0, 1}), addToVariate(21, 1)}}});
  engine::RefPtr<moq::GameObject> object = scripted(4, 0);
  startDriver();
  frames(2);
  EXPECT_EQ(variate(21), 0);
  EXPECT_EQ(object->scriptStepIndex, 0);
  setVariate(8, 1);
  frame();
  EXPECT_EQ(variate(21), 1);
  EXPECT_EQ(object->scriptStepIndex, 0);  // (1 + 1) mod 2
  EXPECT_FALSE(object->scriptRunning);
}

TEST_F(ScriptManagerTest, ADeadObjectRunsItsScriptFromItsUpdate) {
  // Trigger "dead", "variate 30 == 0"; then variate 30 = 1.
  load({{{Raw{3, 1, 2, 0, 30, 2, 0, 0}, Raw{1, 16, 0, 30, 1, 0, 1}}}});
  engine::RefPtr<moq::GameObject> boss = scripted(4, 0);
  startDriver();
  frames(2);
  EXPECT_TRUE(boss->isVisible());
  boss->setDead(true);
  EXPECT_FALSE(boss->isVisible());
  frame();
  // Its step fired once: variate 30 became 1, so the condition no longer holds.
  EXPECT_EQ(variate(30), 1);
  frames(3);
  EXPECT_EQ(variate(30), 1);
}

TEST_F(ScriptManagerTest, ActionBlocksAreDecodedInOrderAsFarAsTheTablesGo) {
  struct Case {
    const char* name;
    Raw block;
    std::vector<int> types;  // the actions queued
  };
  const std::vector<Case> cases = {
      {"two actions", Raw{2, 26, 0, 5, 24, 0, 0}, {26, 24}},
      // Types 34 and 38 are read and dropped; 7 builds nothing: the actions after them are still in step.
      {"dropped types", Raw{4, 34, 0, 1, 38, 1, 0, 2, 0, 3, 0, 4, 7, 1, 0, 0, 0, 0, 26, 0, 9}, {26}},
      {"a type without a size", Raw{3, 26, 0, 5, 39, 26, 0, 5}, {26}},
      {"cut short", Raw{2, 26, 0, 5, 26, 0}, {26}},
      {"fewer actions than counted", Raw{3, 26, 0, 5}, {26}},
      {"more bytes than counted", Raw{1, 26, 0, 5, 26, 0, 5}, {26}},
      // The walk count is the file's: only whole groups that are there are walked.
      {"several walks, count too big", Raw{1, 30, 0x7F, 0xFF, 0, 1, 0, 0, 0, 2, 0, 3, 0, 4, 0, 1, 0, 1}, {30}},
  };
  load({});
  for (const Case& c : cases) {
    scripts().initLevelScriptWithStream(
        *std::make_unique<kx::InputStream>(scriptFile({levelScripts({{{noTrigger(0, {}), c.block}}})}, {}).bytes()), 0);
    engine::RefPtr<moq::GameObject> object = scripted(4, 0);
    runScripts(object.get());
    std::vector<int> types;
    for (const auto& action : driver().scriptActions) types.push_back(action->type);
    EXPECT_EQ(types, c.types) << c.name;
    if (c.types == std::vector<int>{30}) {
      EXPECT_EQ(driver().scriptActions.front()->parameters, (std::vector<int32_t>{1, 0, 2, 3, 4, 1, 0}));
    }
    driver().scriptActions.clear();
    object->removeFromParent();
  }
}

TEST_F(ScriptManagerTest, ANewLevelForgetsAStepWaitingForItsObject) {
  load({{{noTrigger(0, {}), addToVariate(20, 1)}}});
  engine::RefPtr<moq::GameObject> object = scripted(4, 0);
  scripts().scanScript(object.get());
  EXPECT_TRUE(scripts().isStepWaiting());
  load({{{noTrigger(0, {}), addToVariate(21, 1)}}});
  EXPECT_FALSE(scripts().isStepWaiting());
  scripts().doScriptLogicBy(object.get());
  EXPECT_TRUE(driver().scriptActions.empty());
}

TEST_F(ScriptManagerTest, BrokenBlocksAreLoggedWhenTheLevelIsRead) {
  engine::LogCapture log;
  load({{{noTrigger(1, {10, 0}), Raw{1, 26, 0, 1}}, {noTrigger(0, {}), Raw{2, 26, 0, 1, 45}}}});
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "stage script 0 step 0: the conditions name a type without a size; the step never fires");
  EXPECT_EQ(lines[1], "stage script 0 step 1: the actions name a type without a size; only 1 of 2 are run");
}

}  // namespace
