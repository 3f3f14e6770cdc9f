#include "component/ai/AIMachineT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/component/ai/AIFixture.h"

namespace {

using kx::AIMachine;
using kx::AINameContext;
using kx::AINameMachine;

class AIMachineTest : public ai_test::AITest {
 protected:
  // A condition that answers `result`, and an action that notes `tag` and answers `ret`.
  static auto is(bool result) {
    return [result](AINameMachine&, AINameContext&) { return result; };
  }
  auto note(std::string tag, AIMachine::ActionRet_t ret = AIMachine::Continue) {
    return [this, tag, ret](AINameMachine&, AINameContext&) {
      trace.push_back(tag);
      return ret;
    };
  }
  std::vector<std::string> runOnce() {
    trace.clear();
    machine.run();
    return trace;
  }

  AINameMachine machine;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

// Groups a, b, c: a run starts at the current group and falls through every later group until an
// action answers Break, from its then- or its else-sequence.
TEST_F(AIMachineTest, ARunFallsThroughLaterGroupsUntilABreak) {
  for (const char* name : {"a", "b", "c"}) machine.namePush(name);
  machine.blockPush("a", is(true), note("a1"));
  machine.blockPush("a", is(false), note("never"));  // no else: the run goes on
  machine.blockPush("b", is(true), note("b1"));
  machine.blockPush("b", is(false), note("never"), note("b2-else", AIMachine::Break));
  machine.blockPush("b", is(true), note("never"));
  machine.blockPush("c", is(true), note("c1"));
  machine.blockPush("c", is(true), note("c2"));

  const struct {
    const char* current;
    Trace expected;
  } cases[] = {
      {"a", {"a1", "b1", "b2-else"}},
      {"b", {"b1", "b2-else"}},
      {"c", {"c1", "c2"}},  // the last group's fall-through ends the run
  };
  for (const auto& c : cases) {
    machine.changeGroup(c.current);
    EXPECT_EQ(runOnce(), c.expected) << c.current;
  }
}

TEST_F(AIMachineTest, ABreakFromTheThenSequenceEndsTheRun) {
  machine.namePush("a");
  machine.namePush("b");
  machine.blockPush("a", is(true), note("a1", AIMachine::Break));
  machine.blockPush("a", is(true), note("a2"));
  machine.blockPush("b", is(true), note("b1"));
  machine.changeGroup("a");
  EXPECT_EQ(runOnce(), Trace{"a1"});
}

// A change made during a run does not redirect it; the next run starts in the new group.
TEST_F(AIMachineTest, AGroupChangeRedirectsOnlyTheNextRun) {
  machine.namePush("a");
  machine.namePush("b");
  machine.namePush("c");
  machine.blockPush("a", is(true), [this](AINameMachine& m, AINameContext&) {
    trace.push_back("to c");
    m.changeGroup("c");
    return AIMachine::Continue;
  });
  machine.blockPush("a", is(true), note("a2"));
  machine.blockPush("b", is(true), note("b1", AIMachine::Break));
  machine.blockPush("c", is(true), note("c1", AIMachine::Break));
  machine.changeGroup("a");
  EXPECT_EQ(runOnce(), (Trace{"to c", "a2", "b1"}));
  EXPECT_EQ(machine.getCurGroupName(), "c");
  EXPECT_EQ(runOnce(), Trace{"c1"});
}

// groupFrames is 0 after a change and 1 in the first run; the target is cleared at every run.
TEST_F(AIMachineTest, EveryRunCountsGroupFramesAndClearsTheTarget) {
  machine.namePush("a");
  std::vector<int> frames;
  std::vector<bool> hadTarget;
  machine.blockPush("a", is(true), [&](AINameMachine&, AINameContext& context) {
    frames.push_back(context.groupFrames);
    hadTarget.push_back(context.target != nullptr);
    context.target = reinterpret_cast<kx::BaseObject*>(&frames);  // found during this run
    return AIMachine::Break;
  });
  machine.changeGroup("a");
  EXPECT_EQ(machine.context.groupFrames, 0);
  machine.run();
  machine.run();
  machine.changeGroup("a");
  machine.run();
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(hadTarget, (std::vector<bool>{false, false, false}));
}

// Callbacks run in registration order before the switch; a change to the current group is full.
TEST_F(AIMachineTest, AChangeCallsTheCallbacksFirstAndRemembersThePreviousGroup) {
  machine.namePush("stand");
  machine.namePush("walk");
  std::vector<std::string> calls;
  machine.addChangeGroupCallFunc([&] { calls.push_back("first in " + machine.getCurGroupName()); });
  machine.addChangeGroupCallFunc([&] { calls.push_back("second"); });

  machine.changeGroup("stand");
  EXPECT_EQ(machine.context.preGroupName, "");
  machine.run();
  machine.changeGroup("walk");
  EXPECT_EQ(machine.context.preGroupName, "stand");
  machine.run();
  machine.changeGroup("walk");
  EXPECT_EQ(machine.context.preGroupName, "walk");
  EXPECT_EQ(machine.context.groupFrames, 0);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first in ", "second", "first in stand", "second", "first in walk", "second"}));
}

TEST_F(AIMachineTest, AChangeOnAMachineWithoutGroupsDoesNothing) {
  bool called = false;
  machine.addChangeGroupCallFunc([&] { called = true; });
  machine.context.groupFrames = 5;
  machine.changeGroup("stand");
  EXPECT_FALSE(called);
  EXPECT_EQ(machine.context.groupFrames, 5);
  EXPECT_EQ(machine.getCurGroupName(), "");
}

// A missing group leaves the machine without one until a change to a group that exists; it is logged
// once per AI type and name.
TEST_F(AIMachineTest, AMissingGroupStopsTheMachineUntilAGoodChange) {
  machine.aiID = 3;
  machine.namePush("stand");
  machine.blockPush("stand", is(true), note("stand", AIMachine::Break));
  machine.changeGroup("stand");
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    machine.changeGroup("landHurt2");
    EXPECT_EQ(machine.getCurGroupName(), "");
    EXPECT_EQ(runOnce(), Trace{});
  }
  EXPECT_EQ(machine.context.groupFrames, 1);
  EXPECT_EQ(machine.context.preGroupName, "");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"AI group not found: landHurt2"});

  machine.aiID = 4;  // another AI type missing the same group is named again
  machine.changeGroup("landHurt2");
  EXPECT_EQ(log.lines().size(), 2u);
  machine.changeGroup("stand");
  EXPECT_EQ(runOnce(), Trace{"stand"});
}

TEST_F(AIMachineTest, BlocksOfADuplicateNameGoToTheFirstGroupOfIt) {
  machine.namePush("a");
  machine.namePush("b");
  machine.namePush("a");
  machine.blockPush("a", is(true), note("a"));
  machine.blockPush("b", is(true), note("b", AIMachine::Break));
  ASSERT_EQ(machine.units.size(), 3u);
  EXPECT_EQ(machine.units[0].blocks.size(), 1u);
  EXPECT_TRUE(machine.units[2].blocks.empty());
  machine.changeGroup("a");
  EXPECT_EQ(machine.current, 0u);
  EXPECT_EQ(runOnce(), (Trace{"a", "b"}));
}

// Blocks pushed to the current group, past the room it first had, run from the next run on, in order.
TEST_F(AIMachineTest, BlocksPushedToTheCurrentGroupRunInOrder) {
  machine.namePush("a");
  machine.namePush("b");
  machine.blockPush("b", is(true), note("b", AIMachine::Break));
  machine.changeGroup("a");
  EXPECT_EQ(runOnce(), Trace{"b"});
  Trace expected;
  for (int i = 0; i < 10; ++i) {
    machine.blockPush("a", is(true), note("a" + std::to_string(i)));
    expected.push_back("a" + std::to_string(i));
  }
  expected.push_back("b");
  EXPECT_EQ(runOnce(), expected);
}

TEST_F(AIMachineTest, ABlockForAGroupNeverPushedIsDroppedAndLogged) {
  machine.namePush("a");
  engine::LogCapture log;
  machine.blockPush("nowhere", is(true), note("x"));
  EXPECT_TRUE(machine.units[0].blocks.empty());
  EXPECT_TRUE(log.contains("AI block dropped: no group nowhere to push it to"));
}

// Moving a machine keeps its current group, its counters and the state its actions hold.
TEST_F(AIMachineTest, AMoveKeepsEveryMember) {
  AINameMachine source;
  source.namePush("idle");
  source.namePush("busy");
  source.blockPush("busy", is(true), [count = 0](AINameMachine&, AINameContext& context) mutable {
    context.set("count", std::make_shared<AINameContext::DataInGame>(AINameContext::DataInGame{++count}));
    return AIMachine::Break;
  });
  source.inited = true;
  source.changeGroup("busy");
  source.run();

  machine = std::move(source);
  machine.run();
  EXPECT_TRUE(machine.inited);
  EXPECT_EQ(machine.getCurGroupName(), "busy");
  EXPECT_EQ(machine.context.groupFrames, 2);
  EXPECT_EQ(machine.context.preGroupName, "");
  EXPECT_EQ(machine.context.get("count")->value, 2);
}

TEST(AINameContext, NamedValuesAreSharedHandles) {
  AINameContext context;
  EXPECT_FALSE(context.contains("hp"));
  EXPECT_EQ(context.get("hp"), nullptr);
  const auto fresh = std::make_shared<AINameContext::DataInGame>();
  EXPECT_EQ(fresh->value, -1);
  context.set("hp", fresh);
  const std::shared_ptr<AINameContext::DataInGame> held = context.get("hp");
  held->value = 7;
  EXPECT_EQ(context.get("hp")->value, 7);
  // A new record under the name leaves the old handle with the old value.
  context.set("hp", std::make_shared<AINameContext::DataInGame>(AINameContext::DataInGame{9}));
  EXPECT_EQ(held->value, 7);
  EXPECT_EQ(context.get("hp")->value, 9);
  EXPECT_TRUE(context.contains("hp"));
}

}  // namespace
