// How actions behave around their kinds: copies, tags, timing of instant children, removal while they
// run, containers with children that never end.
#include <vector>

#include "engine/core/actions/ActionManager.h"
#include "engine/core/actions/AppearanceActions.h"
#include "engine/core/actions/Containers.h"
#include "engine/core/actions/Ease.h"
#include "engine/core/actions/InstantActions.h"
#include "engine/core/actions/SplineActions.h"
#include "engine/core/actions/TransformActions.h"
#include "tests/engine/core/actions/ActionFixture.h"

namespace {

using action_tests::expectNear;
using namespace engine;

// The expectations below rest on the fixture's node starting at (10, 20) and on a step being a
// frame of 1/60 s, so step(30) is half a second.
class ActionRules : public action_tests::ActionTest {};

TEST_F(ActionRules, AClonePlaysOnItsOwnAndBindsWhereItIsRun) {
  int calls = 0;
  auto original = Sequence::of(MoveBy::create(1, {100, 0}), CallFunc::create([&] { ++calls; }));
  original->setTag(7);
  // runAction takes the ownership, so a raw pointer is what remains for cloning the action while
  // it runs.
  Action* running = node->runAction(std::move(original));
  app.step(30);

  // A copy of a running action has its parameters and tag but none of its progress.
  std::unique_ptr<Action> copy = running->clone();
  EXPECT_EQ(copy->tag(), 7);
  RefPtr<Node> other = Node::create();
  other->setPosition(0, 50);
  scene->addChild(other);
  // The copy starts from (0, 50), where its new node stands, and not from the start the original
  // bound to. The lambda it carries still refers to the same counter.
  other->runAction(std::move(copy));
  app.step(30);
  // The original has had its 60 frames and called once; the copy is at its half: 0 + 100 * 0.5 =
  // 50.
  expectNear(node->position(), {110, 20});
  expectNear(other->position(), {50, 50});
  EXPECT_EQ(calls, 1);
  app.step(30);
  expectNear(node->position(), {110, 20});
  expectNear(other->position(), {100, 50});
  EXPECT_EQ(calls, 2);
}

TEST_F(ActionRules, TagsAnswerWhetherAnActionRunsAndStopIt) {
  auto tagged = [](std::unique_ptr<Action> action, int tag) {
    action->setTag(tag);
    return action;
  };
  node->runAction(tagged(MoveBy::create(1, {10, 0}), 100));
  node->runAction(tagged(fadeOut(0.5f), 101));
  // The tag 100 is used twice on purpose: stopping by tag must end both actions, not just the
  // first one found.
  node->runAction(tagged(ScaleTo::create(1, 2, 2), 100));
  EXPECT_TRUE(node->isRunningActionWithTag(100));
  EXPECT_EQ(node->getActionByTag(101)->tag(), 101);
  EXPECT_FALSE(node->isRunningActionWithTag(5));
  EXPECT_EQ(node->runningActionCount(), 3u);

  node->stopActionsByTag(100);
  EXPECT_FALSE(node->isRunningActionWithTag(100));
  EXPECT_TRUE(node->isRunningActionWithTag(101));
  // 30 frames are the 0.5 s of the fade. The move was stopped before its first frame, so the
  // position below is still the starting one.
  app.step(30);
  EXPECT_FALSE(node->isRunningActionWithTag(101));  // ended by itself
  expectNear(node->position(), {10, 20});
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionRules, InstantChildrenFireInTheFrameTheirSequenceReachesThem) {
  std::vector<uint64_t> frames;
  const uint64_t start = app.frameCount();
  // Inside a step the count does not yet include the running frame, hence the + 1: a call in the
  // first step is noted as 1.
  auto mark = [&] { return CallFunc::create([&] { frames.push_back(app.frameCount() + 1 - start); }); };
  node->runAction(Sequence::of(mark(), DelayTime::create(0.5f), mark(), mark(), DelayTime::create(0.5f), mark()));
  // 1.5 s are 90 frames. The added 1000 tells this entry from those of the sequence, giving 1090.
  node->runAction(waitThenCall(1.5f, [&] { frames.push_back(1000 + app.frameCount() + 1 - start); }));
  app.step(100);
  // The first mark fires in frame 1 and the two after the delay share frame 30, since an instant
  // child uses up no time.
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 30, 30, 60, 1090}));
}

TEST_F(ActionRules, ZeroLengthChildrenNeverSpinWithinOneFrame) {
  int calls = 0;
  auto count = [&] { return CallFunc::create([&] { ++calls; }); };
  // An endless repeat of something without length would loop forever inside one step; it gets one
  // round per frame instead, so 3 frames make 3 calls.
  node->runAction(RepeatForever::create(count()));
  app.step(3);
  EXPECT_EQ(calls, 3);

  node->stopAllActions();
  calls = 0;
  // One round per frame again, but a round now holds two calls: 2 * 2 frames = 4. The empty
  // containers below add no calls; they must merely let the step return.
  node->runAction(RepeatForever::create(Sequence::of(count(), count())));
  node->runAction(RepeatForever::create(Sequence::create({})));
  node->runAction(RepeatForever::create(Repeat::create(Spawn::create({}), 5)));
  app.step(2);
  EXPECT_EQ(calls, 4);

  node->stopAllActions();
  calls = 0;
  node->runAction(Repeat::create(count(), 3));  // a bounded repeat of instants plays out at once
  app.step();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionRules, RemoveSelfEndsTheSequenceAndTheNodeSurvivesTheStep) {
  int afterwards = 0;
  // The weak reference tells when the node is gone without keeping it alive.
  WeakRef<Node> watch(node);
  Node* raw = node.get();
  raw->runAction(
      Sequence::of(MoveBy::create(0.1f, {6, 0}), RemoveSelf::create(), CallFunc::create([&] { ++afterwards; })));
  // A second, endless action shows that running actions do not hold back the removal or the
  // release.
  raw->runAction(RepeatForever::create(MoveBy::create(1, {0, 60})));
  // With the test's own reference dropped, the node lives on through its place in the scene. From
  // here it is reached through raw, which must not be used once watch has expired.
  node.reset();
  app.step(5);
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(raw->parent(), scene.get());
  // The sixth frame completes the 0.1 s move and runs RemoveSelf in the same step. The call behind
  // it would fire in this frame too if the sequence went on.
  app.step(1);
  EXPECT_TRUE(watch.expired());  // removed, its actions stopped, released after the frame
  EXPECT_EQ(afterwards, 0);
  app.step(2);
  EXPECT_EQ(ActionManager::shared().targetCount(), 0u);
}

TEST_F(ActionRules, ADestroyedNodeTakesItsActionsWithIt) {
  int destroyed = 0;
  // Counts through a pointer to the test's variable, which outlives the node and can be read after
  // its destruction.
  struct Tracked : Node {
    explicit Tracked(int* d) : count(d) {}
    ~Tracked() override { ++*count; }
    int* count;
  };
  {
    // This node is not put in the scene, so the end of the block drops its last reference. Being
    // destroyed there proves that a running action does not keep its node alive.
    RefPtr<Node> loose = makeRef<Tracked>(&destroyed);
    loose->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    app.step();
  }
  EXPECT_EQ(destroyed, 1);
  // The manager steps once more after the node's death and must have no entry left for it.
  app.step();
  EXPECT_EQ(ActionManager::shared().targetCount(), 0u);
}

TEST_F(ActionRules, AnActionRunDuringTheStepFirstMovesInTheNextFrame) {
  // The delay ends in frame 2, and the callback starts the move in the middle of that step. Frame
  // 3 is the move's first: 10 + 60 / 60 = 11.
  node->runAction(Sequence::of(DelayTime::create(2.0f / 60.0f), CallFuncN::create([](Node* n) {
                                 n->runAction(MoveBy::create(1, {60, 0}));
                               })));
  app.step(2);
  expectNear(node->position(), {10, 20});
  app.step(1);
  expectNear(node->position(), {11, 20});
}

TEST_F(ActionRules, ActionsWaitWhileTheirNodeIsNotRunning) {
  node->removeFromParent(false);
  // Started while the node is out of the scene, the action is kept but makes no progress for 10
  // frames. Its time begins once the node is back: 10 + 60 * 10 / 60 = 20.
  node->runAction(MoveBy::create(1, {60, 0}));
  app.step(10);
  expectNear(node->position(), {10, 20});
  scene->addChild(node);
  app.step(10);
  expectNear(node->position(), {20, 20});
}

TEST_F(ActionRules, ContainersWithAChildThatNeverEndsRunItAfterTheOthers) {
  auto pulse = RepeatForever::create(Sequence::of(MoveBy::create(0.5f, {0, 10})));
  // The move by 1000 stands behind the endless pulse and is not reached, which is why x stays at
  // 40 below.
  auto intro = Sequence::of(MoveBy::create(0.5f, {30, 0}), std::move(pulse), MoveBy::create(1, {1000, 0}));
  // One endless child makes the whole container endless.
  EXPECT_TRUE(intro->isForever());
  intro->setTag(3);
  node->runAction(std::move(intro));
  node->runAction(Spawn::of(ScaleTo::create(0.5f, 2, 2), RepeatForever::create(RotateBy::create(1, {0, 0, 60}))));
  app.step(30);
  expectNear(node->position(), {40, 20});
  // 60 more frames are two rounds of the pulse, 10 up each: 20 + 2 * 10 = 40.
  app.step(60);
  expectNear(node->position(), {40, 40});
  EXPECT_NEAR(node->scaleX(), 2, 1e-4f);
  // The rotation runs from the first frame beside the scaling: 1.5 s * 60 degrees = 90.
  EXPECT_NEAR(node->rotation(), 90, 1e-2f);
  EXPECT_TRUE(node->isRunningActionWithTag(3));
  // An ease has no progress to shape on such a container: it is handed back as it is.
  auto forever = RepeatForever::create(DelayTime::create(1));
  // Remembered before the move, to check that the very same object comes back and not a wrapper
  // around it.
  Action* raw = forever.get();
  EXPECT_EQ(EaseAction::create(std::move(forever), EaseType::SineIn).get(), raw);
}

TEST_F(ActionRules, PositionActionsStackAndEasedContainersLandOnTheirEnd) {
  // Two moves on one node add up instead of overwriting each other: at the half, 10 + 50 = 60 and
  // 20 + 50 = 70.
  node->runAction(Spawn::of(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})));
  node->runAction(
      EaseAction::create(Sequence::of(ScaleTo::create(0.5f, 2, 2), ScaleTo::create(0.5f, 3, 1)), EaseType::BackIn));
  app.step(30);
  expectNear(node->position(), {60, 70});
  app.step(30);
  expectNear(node->position(), {110, 120});
  // BackIn gives values below 0 on its way, so this checks that the sequence still lands exactly
  // on its last child's end.
  EXPECT_NEAR(node->scaleX(), 3, 1e-4f);
  EXPECT_NEAR(node->scaleY(), 1, 1e-4f);
}

TEST_F(ActionRules, BlinkGivesBackTheVisibilityItFoundWhenStopped) {
  node->runAction(Blink::create(1, 2));
  // Each of the two blinks takes 30 frames; frame 9 falls in a hidden part and frame 18, used
  // below, in a shown one.
  app.step(9);
  EXPECT_FALSE(node->isVisible());
  node->stopAllActions();
  EXPECT_TRUE(node->isVisible());

  // Started hidden, the node is shown in between but must end hidden, so finishing restores the
  // state found and does not simply show the node.
  node->setVisible(false);
  node->runAction(Blink::create(1, 2));
  app.step(18);
  EXPECT_TRUE(node->isVisible());
  app.step(42);
  EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionRules, SplinePointsWithMinusOneAreSkipped) {
  // One coordinate of -1 is enough to drop a point, whatever the other is, so two of the four
  // remain.
  auto spline = CardinalSplineTo::create(1, {{10, 20}, {-1, 5}, {20, -1}, {30, 0}}, 0);
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->points(), (std::vector<Vec2>{{10, 20}, {30, 0}}));
  // With no point left there is no action to create, and the result is null, as for the empty list
  // below.
  EXPECT_FALSE(CardinalSplineBy::create(1, {{-1, -1}, {3, -1}, {-1, 4}}, 0));
  EXPECT_FALSE(catmullRomTo(1, {}));
  node->runAction(std::move(spline));
  app.step(30);
  // Halfway between the two remaining points (10, 20) and (30, 0).
  expectNear(node->position(), {20, 10});
  app.step(30);
  expectNear(node->position(), {30, 0});
}

}  // namespace
