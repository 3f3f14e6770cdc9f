// Node actions from data: "gameaction.bin" read from bytes written by hand, the pools and the
// parameter reads, building through registered creators, the cache that hands out independent clones,
// the initial state, running on a node, and the files the loader refuses.
#include "component/editorData/NodeActionDataManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/TransformActions.h"
#include "tests/component/editorData/EditorDataFixture.h"
#include "tests/support/HandBytes.h"
#include "tests/support/RunningScene.h"
#include "tools/content/formats/GameActionWriter.h"

namespace {

using content::GameActionSource;
using kx::ActionData;
using kx::NodeActionDataManager;
using testing_support::HandBytes;

// Declarations: 0 "seq" (none), 1 "move" (Fixed100, Point), 2 "all" (codes 1..7), 3 "odd" (9, Int32).
// Control actions: 0 a state and a sequence of two equal moves; 1 flags of 2 (neither state nor
// action); 2 one parameter of every code; 3 an "odd" node with a code-9 parameter, a parameter beyond
// its declaration, and children of an undeclared type and of a negative type.
HandBytes actionFile() {
  HandBytes b;
  b.i16(4);
  b.str("seq").i16(0);
  b.str("move").i16(2).i16s({3, 4});
  b.str("all").i16(7).i16s({1, 2, 3, 4, 5, 6, 7});
  b.str("odd").i16(2).i16s({9, 1});
  b.i16(4);
  b.i8(1).i32(5).i32(-3).i32(150).i32(50).i16s({10, 20, 30}).i32(0x80112233);
  b.i16(1).i16(0).i16(0).i16(2);
  for (int i = 0; i < 2; ++i) b.i16(1).i16(2).i32(50).i32(10).i32(20).i16(0);
  b.i8(2).i16(2);
  b.i8(0).i16(1).i16(2).i16(7).i32(-2).i16(-2).i32(150).i32(10).i32(10).i32(1000).i32(1000);
  b.i32(1).i32(2).i32(3).str("hi").i16(0);
  b.i8(0).i16(1).i16(3).i16(3).i32(77);
  b.i16(2).i16(9).i16(1).i16(0).i16(-1);
  return b;
}

class NodeActionDataManagerTest : public ManagerTest<NodeActionDataManager> {
 protected:
  void SetUp() override { node = stage.addNode(100, 100); }

  NodeActionDataManager& load(const std::vector<uint8_t>& bytes) {
    put("gameaction.bin", bytes);
    manager().initWithFile("gameaction.bin");
    return manager();
  }

  // Type 0 a sequence, type 1 a move by (p0 seconds, p1 distance); builds are counted.
  void registerCreaters() {
    manager().registActionCreaterFunc(0, [this](const ActionData&, engine::ActionList children) {
      ++builds;
      return children.empty() ? nullptr : engine::Sequence::create(std::move(children));
    });
    manager().registActionCreaterFunc(1, [this](const ActionData& d, engine::ActionList) {
      ++builds;
      return engine::MoveBy::create(manager().paramFloat(d, 0), manager().paramVec2(d, 1));
    });
  }

  testing_support::RunningScene stage;
  engine::Application& app = stage.app;
  engine::RefPtr<engine::Node> node;
  int builds = 0;
};

GameActionSource::Parameter number(int64_t x) {
  return {x, 0, 0, {}};
}
GameActionSource::Parameter point(int64_t x, int64_t y) {
  return {x, y, 0, {}};
}
GameActionSource::Node moveBy(int hundredths, int x, int y) {
  return {1, {number(hundredths), point(x, y)}, {}};
}

// "seq" and "move" declared as above, and the control actions given.
std::vector<uint8_t> sourceFile(std::vector<GameActionSource::ControlAction> actions) {
  GameActionSource source;
  source.declarations = {{"seq", {}}, {"move", {3, 4}}, {"other", {}}};
  source.actions = std::move(actions);
  return content::writeGameAction(source);
}

GameActionSource::ControlAction withAction(GameActionSource::Node root) {
  GameActionSource::ControlAction action;
  action.actionFlag = 1;
  action.action = std::move(root);
  return action;
}

TEST_F(NodeActionDataManagerTest, ReadsDeclarationsStatesTreesAndPoolsFromHandWrittenBytes) {
  const engine::LogCapture log;
  const NodeActionDataManager& data = load(actionFile().bytes);
  ASSERT_EQ(data.getActionTypeCount(), 4);
  EXPECT_EQ(data.getActionType(2)->elements, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(data.getControlActionCount(), 4);

  const kx::ControlActionData& first = *data.getControlActionData(0);
  EXPECT_TRUE(first.hasInitialState);
  EXPECT_EQ(first.offset, engine::Vec2(5, -3));
  EXPECT_FLOAT_EQ(first.scaleX, 1.5f);
  EXPECT_FLOAT_EQ(first.scaleY, 0.5f);
  EXPECT_EQ(first.rotation, engine::Vec3(10, 20, 30));
  EXPECT_EQ(first.colour, (engine::Color4B{0x11, 0x22, 0x33, 0x80}));
  EXPECT_TRUE(first.action.isRoot);
  ASSERT_EQ(first.action.children.size(), 2u);
  // Equal values share their pool entries.
  EXPECT_EQ(first.action.children[1].parameters[0].findIndex, 0);
  EXPECT_EQ(first.action.children[1].parameters[1].findIndex, 0);

  // Only a flag of exactly 1 announces a state or a tree.
  const kx::ControlActionData& second = *data.getControlActionData(1);
  EXPECT_FALSE(second.hasInitialState);
  EXPECT_EQ(second.scaleX, 1.0f);
  EXPECT_EQ(second.colour, (engine::Color4B{255, 255, 255, 255}));
  EXPECT_FALSE(second.action.isRoot);
  EXPECT_EQ(second.action.type, -1);

  // Codes 1 and 2 share the integer pool; a code-4 (10, 10) and a code-5 (1000, 1000) are one point.
  const ActionData& all = data.getControlActionData(2)->action;
  std::vector<int32_t> indexes, codes;
  for (const kx::ActionParameter& p : all.parameters) {
    indexes.push_back(p.findIndex);
    codes.push_back(p.code);
  }
  EXPECT_EQ(indexes, (std::vector<int32_t>{0, 0, 1, 1, 1, 0, 0}));
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(data.paramInt(all, 1), -2);
  EXPECT_FLOAT_EQ(data.paramFloat(all, 2), 1.5f);
  EXPECT_EQ(data.paramVec2(all, 4), engine::Vec2(10, 10));
  EXPECT_EQ(data.paramVec3(all, 5), engine::Vec3(1, 2, 3));
  EXPECT_EQ(data.paramString(all, 6), "hi");
  EXPECT_FLOAT_EQ(data.getFloatDataByFindIndex(0), 0.5f);
  EXPECT_EQ(data.getVec2DataByFindIndex(0), engine::Vec2(10, 20));

  // A code outside 1..7 and a parameter its declaration has no code for read nothing (index 0), and
  // the bytes after them are still read in step.
  const ActionData& odd = data.getControlActionData(3)->action;
  ASSERT_EQ(odd.parameters.size(), 3u);
  EXPECT_EQ(odd.parameters[0].code, 0);
  EXPECT_EQ(data.paramInt(odd, 1), 77);
  EXPECT_EQ(odd.parameters[2].findIndex, 0);
  EXPECT_EQ(odd.parameters[2].code, 0);
  ASSERT_EQ(odd.children.size(), 2u);
  EXPECT_EQ(odd.children[0].type, 9);
  EXPECT_EQ(odd.children[0].parameters[0].code, 0);
  EXPECT_EQ(odd.children[1].type, -1);
  EXPECT_TRUE(log.contains("parameter 2 of action type 3 has no declared code")) << testing::PrintToString(log.lines());
}

TEST_F(NodeActionDataManagerTest, UnknownIndexesAndMismatchedKindsReadTheNeutralValue) {
  const NodeActionDataManager& data = load(actionFile().bytes);
  EXPECT_EQ(data.getIntDataByFindIndex(2), 0);
  EXPECT_EQ(data.getFloatDataByFindIndex(-1), 0.0f);
  EXPECT_EQ(data.getVec2DataByFindIndex(2), engine::Vec2());
  EXPECT_EQ(data.getVec3DataByFindIndex(1), engine::Vec3());
  EXPECT_EQ(data.getStringDataByFindIndex(1), "");
  const ActionData& all = data.getControlActionData(2)->action;
  // Parameter 6 is a string at index 0; read as an integer, index 0 would be the unrelated -2.
  const engine::LogCapture log;
  EXPECT_EQ(data.paramInt(all, 6), 0);
  EXPECT_EQ(data.paramString(all, 0), "");
  EXPECT_EQ(data.paramFloat(all, 7), 0.0f);  // beyond the parameters
  EXPECT_EQ(log.lines().size(), 1u) << "a mismatch is told once";
  EXPECT_EQ(data.getControlActionData(4), nullptr);
  EXPECT_EQ(data.getActionType(-1), nullptr);
}

TEST_F(NodeActionDataManagerTest, BrokenFilesLoadNothing) {
  const HandBytes good = actionFile();
  HandBytes deep;
  deep.i16(1).str("seq").i16(0).i16(1).i8(0).i16(1);
  for (int level = 0; level <= NodeActionDataManager::kMaxTreeDepth; ++level) deep.i16(0).i16(0).i16(1);
  deep.i16(-1);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"cut in a tree", {good.bytes.begin(), good.bytes.end() - 7}, "truncated or malformed"},
      {"cut in a state", {good.bytes.begin(), good.bytes.begin() + 70}, "truncated or malformed"},
      {"nested too deep", deep.bytes, "nest deeper than 64 levels"},
      {"empty", {}, "is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(good.bytes);
    const engine::LogCapture log;
    const NodeActionDataManager& data = load(c.bytes);
    EXPECT_TRUE(log.contains("LoadFile :gameaction.bin Failed!")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(c.reason)) << testing::PrintToString(log.lines());
    EXPECT_EQ(data.getControlActionCount(), 0);
    EXPECT_EQ(data.getActionTypeCount(), 0);
    EXPECT_EQ(data.getIntDataByFindIndex(0), 0);
  }
}

TEST_F(NodeActionDataManagerTest, BuildsOnceAndHandsOutIndependentClones) {
  load(sourceFile({withAction({0, {}, {moveBy(100, 60, 0)}}), withAction({2, {}, {}})}));
  registerCreaters();
  std::unique_ptr<engine::Action> a = manager().getGameActionBy(0);
  std::unique_ptr<engine::Action> b = manager().getGameActionBy(kx::GameActionID{0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(builds, 2) << "one sequence and one move, built once for both requests";

  engine::RefPtr<engine::Node> other = stage.addNode(0, 0);
  node->runAction(std::move(a));
  app.step(30);  // half a second
  other->runAction(std::move(b));
  app.step(30);
  EXPECT_NEAR(node->position().x, 160.0f, 1e-3f);
  EXPECT_NEAR(other->position().x, 30.0f, 1e-3f);

  // No creator for type 2: no action, and the miss is cached too.
  EXPECT_EQ(manager().getGameActionBy(1), nullptr);
  EXPECT_EQ(manager().getGameActionBy(1), nullptr);
  EXPECT_EQ(manager().getGameActionBy(2), nullptr);
  EXPECT_EQ(manager().getGameActionBy(-1), nullptr);
}

TEST_F(NodeActionDataManagerTest, ChildrenWithoutACreatorAreDroppedFromTheirParent) {
  load(sourceFile({withAction({0, {}, {moveBy(50, 10, 0), {2, {}, {}}, moveBy(50, 0, 10)}})}));
  registerCreaters();
  manager().runActionByNode(node.get(), 0, -1);
  app.step(61);
  EXPECT_NEAR(node->position().x, 110.0f, 1e-3f);
  EXPECT_NEAR(node->position().y, 110.0f, 1e-3f);
}

TEST_F(NodeActionDataManagerTest, TheInitialStateMovesByTheOffsetEveryTimeAndSetsTheLook) {
  GameActionSource::ControlAction stated;
  stated.stateFlag = 1;
  stated.state = {5, -3, 200, 50, 0, 30, 90, 0x00FF8040};
  load(sourceFile({stated, withAction(moveBy(10, 0, 0))}));
  ASSERT_TRUE(manager().setInitDataTo(node.get(), 0));
  EXPECT_EQ(node->position(), engine::Vec2(105, 97));
  EXPECT_EQ(node->scaleX(), 2.0f);
  EXPECT_EQ(node->scaleY(), 0.5f);
  EXPECT_EQ(node->rotation3D(), engine::Vec3(0, 30, 90));
  EXPECT_EQ(node->color(), (engine::Color3B{255, 128, 64}));
  EXPECT_EQ(node->opacity(), 0) << "the colour's alpha is the opacity";
  ASSERT_TRUE(manager().setInitDataTo(node.get(), 0));
  EXPECT_EQ(node->position(), engine::Vec2(110, 94));

  EXPECT_FALSE(manager().setInitDataTo(node.get(), 1)) << "no state";
  EXPECT_FALSE(manager().setInitDataTo(node.get(), 2));
  EXPECT_FALSE(manager().setInitDataTo(nullptr, 0));
  EXPECT_EQ(node->position(), engine::Vec2(110, 94));
}

TEST_F(NodeActionDataManagerTest, RunningAppliesTheStateThenWrapsAndTagsTheAction) {
  GameActionSource::ControlAction stateOnly;
  stateOnly.stateFlag = 1;
  stateOnly.state.offsetX = 7;
  GameActionSource::ControlAction both = withAction(moveBy(100, 60, 0));
  both.stateFlag = 1;
  both.state.offsetY = 10;
  load(sourceFile({stateOnly, both}));
  registerCreaters();

  // Without an action the state still applies.
  manager().runActionByNode(node.get(), 0, 100);
  EXPECT_EQ(node->position(), engine::Vec2(107, 100));
  EXPECT_EQ(node->runningActionCount(), 0u);

  manager().runActionByNode(node.get(), 1, 100);
  EXPECT_EQ(node->position(), engine::Vec2(107, 110));
  ASSERT_NE(node->getActionByTag(100), nullptr);

  // The wrap sees the built action; tag -1 leaves the tag the wrapped action has.
  node->stopAllActions();
  bool sawAction = false;
  manager().runActionByNodeBy(
      node.get(), 1,
      [&](std::unique_ptr<engine::Action> action) -> std::unique_ptr<engine::Action> {
        sawAction = action != nullptr;
        auto wrapped = engine::Sequence::of(std::move(action), engine::CallFunc::create(nullptr));
        wrapped->setTag(7);
        return wrapped;
      },
      -1);
  EXPECT_TRUE(sawAction);
  EXPECT_NE(node->getActionByTag(7), nullptr);

  // Nothing at all outside the control actions or without a node.
  node->stopAllActions();
  const engine::Vec2 before = node->position();
  manager().runActionByNode(node.get(), 2, 100);
  manager().runActionByNode(nullptr, 1, 100);
  EXPECT_EQ(node->position(), before);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

}  // namespace
