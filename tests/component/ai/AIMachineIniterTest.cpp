#include "component/ai/AIMachineIniter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/component/ai/AIFixture.h"
#include "tools/content/formats/AIDataWriter.h"

namespace {

using content::AIDataSource;
using kx::AIMachine;
using kx::AIMachineIniter;
using kx::AINameContext;
using kx::AINameMachine;

// What the test catalogue's types did, in order.
std::vector<int> trace;

// Condition 50 (result, tag): notes its tag and answers its result.
struct CondTrace {
  explicit CondTrace(const kx::AIParams& params) : result(params.getInt(0) != 0), tag(params.getInt(1)) {}
  bool operator()(AINameMachine&, AINameContext&) const {
    trace.push_back(tag);
    return result;
  }
  bool result;
  int tag;
};

// Condition 0, what unknown condition types are built as: notes -1 and holds.
struct CondDefault {
  explicit CondDefault(const kx::AIParams&) {}
  bool operator()(AINameMachine&, AINameContext&) const {
    trace.push_back(-1);
    return true;
  }
};

// Action 60 (tag, ret): notes its tag and answers ret.
struct ActionTrace {
  explicit ActionTrace(const kx::AIParams& params)
      : tag(params.getInt(0)), ret(params.getInt(1) ? AIMachine::Break : AIMachine::Continue) {}
  AIMachine::ActionRet_t operator()(AINameMachine&, AINameContext&) const {
    trace.push_back(tag);
    return ret;
  }
  int tag;
  AIMachine::ActionRet_t ret;
};

// Action 61: counts its own runs and notes the count, so it shows whether the machine keeps it in place.
struct ActionCount {
  explicit ActionCount(const kx::AIParams&) {}
  AIMachine::ActionRet_t operator()(AINameMachine&, AINameContext&) {
    trace.push_back(100 + ++runs);
    return AIMachine::Break;
  }
  int runs = 0;
};

const kx::AICondUnit kConds[] = {kx::AICondUnit::of<CondTrace>(50), kx::AICondUnit::of<CondDefault>(0)};
const kx::AIActionUnit kActions[] = {kx::AIActionUnit::of<ActionTrace>(60), kx::AIActionUnit::of<ActionCount>(61)};

AIDataSource::Cond cond(bool result, int tag, int orNext = 0) {
  return {{50, {int32_t(result), tag}}, orNext};
}
AIDataSource::Record act(int tag, bool breaks = false) {
  return {60, {tag, int32_t(breaks)}};
}

AIDataSource withSchema() {
  AIDataSource source;
  source.condTypes = {{0, {}}, {50, {0, 0}}, {51, {}}};
  source.actionTypes = {{60, {0, 0}}, {61, {}}, {62, {}}};
  return source;
}

class AIMachineIniterTest : public ai_test::AITest {
 protected:
  AIMachineIniterTest() { trace.clear(); }

  // Builds AI type 0 into the machine and starts it at its first group.
  void build(const AIDataSource& source) {
    load(content::writeAIData(source));
    AIMachineIniter(kConds, kActions).initByEditorAIID(machine, 0);
    if (!machine.units.empty()) machine.changeGroup(machine.units[0].name);
  }
  std::vector<int> runOnce() {
    trace.clear();
    machine.run();
    return trace;
  }

  AINameMachine machine;
};

// The conditions of a block join strictly left to right, each join by the orNext of the condition before
// it, and a condition runs only when it can still change the result.
TEST_F(AIMachineIniterTest, ConditionsJoinLeftToRightAndShortCircuit) {
  const struct {
    const char* what;
    std::vector<AIDataSource::Cond> conds;
    bool expected;
    std::vector<int> ran;
  } cases[] = {
      {"A and B, A false", {cond(false, 1), cond(true, 2)}, false, {1}},
      {"A and B, A true", {cond(true, 1), cond(false, 2)}, false, {1, 2}},
      {"A or B, A true", {cond(true, 1, 1), cond(false, 2)}, true, {1}},
      {"A or B, A false", {cond(false, 1, 1), cond(true, 2)}, true, {1, 2}},
      // (A or B) and C, not A or (B and C)
      {"(T or B) and F", {cond(true, 1, 1), cond(true, 2), cond(false, 3)}, false, {1, 3}},
      {"(F or T) and F", {cond(false, 1, 1), cond(true, 2), cond(false, 3)}, false, {1, 2, 3}},
      // (A and B) or C
      {"(F and B) or T", {cond(false, 1), cond(true, 2, 1), cond(true, 3)}, true, {1, 3}},
      {"(T and T) or C", {cond(true, 1), cond(true, 2, 1), cond(false, 3)}, true, {1, 2}},
      {"orNext -1 is OR", {cond(false, 1, -1), cond(true, 2)}, true, {1, 2}},
      {"the last orNext joins nothing", {cond(false, 1, 1)}, false, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    machine = AINameMachine();
    AIDataSource source = withSchema();
    AIDataSource::Block block;
    block.conds = c.conds;
    block.actions = {act(10, true)};
    block.elseActions = {act(20, true)};
    source.aiTypes = {{"t", {{"s", {block}}}}};
    build(source);
    std::vector<int> expected = c.ran;
    expected.push_back(c.expected ? 10 : 20);
    EXPECT_EQ(runOnce(), expected);
  }
}

// Every action of a sequence runs even after one answered Break; the block then ends the run.
TEST_F(AIMachineIniterTest, AnActionSequenceRunsWholeAndBreaksIfAnyActionBroke) {
  AIDataSource source = withSchema();
  AIDataSource::Block first;
  first.conds = {cond(true, 1)};
  first.actions = {act(10, true), act(11), act(12)};
  AIDataSource::Block second;
  second.conds = {cond(true, 2)};
  source.aiTypes = {{"t", {{"s", {first, second}}}}};
  build(source);
  EXPECT_EQ(runOnce(), (std::vector<int>{1, 10, 11, 12}));
}

// A block without conditions holds, so its else-actions never run; empty sequences answer Continue.
TEST_F(AIMachineIniterTest, BlocksWithoutConditionsHoldAndEmptySequencesGoOn) {
  AIDataSource source = withSchema();
  AIDataSource::Block unconditional;
  unconditional.actions = {act(10)};
  unconditional.elseActions = {act(99, true)};
  AIDataSource::Block nothingToDo;
  nothingToDo.conds = {cond(false, 1)};
  AIDataSource::Block last;
  last.conds = {cond(true, 2)};
  last.actions = {act(11, true)};
  source.aiTypes = {{"t", {{"s", {unconditional, nothingToDo}}, {"later", {last}}}}};
  build(source);
  EXPECT_EQ(runOnce(), (std::vector<int>{10, 1, 2, 11}));
}

// The machine keeps the built callables and calls them in place: an action's own state carries over.
TEST_F(AIMachineIniterTest, BuiltActionsKeepTheirStateFromRunToRun) {
  AIDataSource source = withSchema();
  AIDataSource::Block block;
  block.actions = {{61, {}}};
  source.aiTypes = {{"t", {{"s", {block}}}}};
  build(source);
  runOnce();
  runOnce();
  EXPECT_EQ(runOnce(), std::vector<int>{103});
}

// Unknown conditions are built as catalogue entry 0 (or always true without one); unknown actions do
// nothing. Each unknown id is logged once.
TEST_F(AIMachineIniterTest, UnknownTypesFollowTheirRuleAndAreLoggedOnce) {
  AIDataSource source = withSchema();
  AIDataSource::Block block;
  block.conds = {{{51, {}}, 0}, {{51, {}}, 0}};
  block.actions = {{62, {}}, act(10), {62, {}}};
  source.aiTypes = {{"t", {{"s", {block}}}}};
  engine::LogCapture log;
  build(source);
  EXPECT_EQ(runOnce(), (std::vector<int>{-1, -1, 10}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"AI condition type 51 is unknown (group s): it holds always",
                                                   "AI action type 62 is unknown (group s): it does nothing"}));

  // Without an entry 0 in the catalogue an unknown condition still holds.
  load(content::writeAIData(source));
  AINameMachine bare;
  const kx::AIActionUnit actions[] = {kx::AIActionUnit::of<ActionTrace>(60)};
  AIMachineIniter(std::span<const kx::AICondUnit>(), actions).initByEditorAIID(bare, 0);
  bare.changeGroup("s");
  trace.clear();
  bare.run();
  EXPECT_EQ(trace, std::vector<int>{10});
}

TEST_F(AIMachineIniterTest, BuildsOneGroupPerStateInFileOrder) {
  AIDataSource source = withSchema();
  AIDataSource::Block block;
  block.conds = {cond(true, 1)};
  block.actions = {act(10, true)};
  source.aiTypes = {{"zero", {}}, {"hero", {{"stand", {block, block}}, {"walk", {}}, {"stand", {block}}}}};
  engine::LogCapture log;
  load(content::writeAIData(source));
  AIMachineIniter(kConds, kActions).initByEditorAIID(machine, 1);
  EXPECT_TRUE(machine.inited);
  EXPECT_EQ(machine.aiID, 1);
  ASSERT_EQ(machine.units.size(), 3u);
  EXPECT_EQ(machine.units[1].name, "walk");
  // The second "stand" stays empty: its block went to the first.
  EXPECT_EQ(machine.units[0].blocks.size(), 3u);
  EXPECT_TRUE(machine.units[2].blocks.empty());
  EXPECT_TRUE(log.contains("AI type hero has two states named stand: the second one stays empty"));
  // The owner picks the first group.
  EXPECT_EQ(machine.getCurGroupName(), "");
}

TEST_F(AIMachineIniterTest, AnAIIDOutsideTheDataBuildsNothing) {
  AIDataSource source = withSchema();
  source.aiTypes = {{"only", {{"s", {}}}}};
  load(content::writeAIData(source));
  for (int aiID : {-1, 1, 32767}) {
    AINameMachine empty;
    AIMachineIniter(kConds, kActions).initByEditorAIID(empty, aiID);
    EXPECT_FALSE(empty.inited) << aiID;
    EXPECT_TRUE(empty.units.empty()) << aiID;
  }
}

}  // namespace
