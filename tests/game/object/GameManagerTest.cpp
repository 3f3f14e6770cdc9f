// The fight driver's frame: slow motion, pauses, the script queue, script walks and animation changes,
// the depth band and the random shake.
#include "game/object/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "component/camera/CameraFollowRule.h"
#include "component/editorData/AniPlayer.h"
#include "tests/game/object/FightDriverFixture.h"

namespace {

using fight_test::FightDriverFixture;
using moq::GameManager;

using GameManagerTest = FightDriverFixture;

// The count-down takes one off per doLogic call: 3 frames become 1 after two calls, the paused
// call leaves it at 1, and the next call ends it. Ending it puts the scale back to 1 and the
// spared value to 0, so nothing of the old request remains. While it runs, a second request is
// dropped whole, even though 100 frames would outlast the 3 already set.
TEST_F(GameManagerTest, SlowMotionRunsItsFramesOutAndIgnoresAnotherMeanwhile) {
  GameManager& gm = driver();
  gm.setSlowMotion(2, 3, 0.2f);
  EXPECT_TRUE(gm.isSlowMotionRunning());
  gm.setSlowMotion(1, 100, 0.5f);
  EXPECT_EQ(gm.slowMotionFrames, 3);
  EXPECT_EQ(gm.slowMotionSpared, 2);
  EXPECT_FLOAT_EQ(gm.slowMotionScale, 0.2f);

  gm.doLogic(true);
  gm.doLogic(true);
  EXPECT_FLOAT_EQ(gm.slowMotionScale, 0.2f);
  // The fight pause holds the count-down.
  gm.pause(GameManager::PauseProtection);
  gm.doLogic(true);
  EXPECT_EQ(gm.slowMotionFrames, 1);
  gm.resume(GameManager::PauseProtection);
  gm.doLogic(true);
  EXPECT_FALSE(gm.isSlowMotionRunning());
  EXPECT_EQ(gm.slowMotionSpared, 0);
  EXPECT_FLOAT_EQ(gm.slowMotionScale, 1.0f);

  // No frames (a key frame with a speed and no length) would never end: ignored.
  for (int frames : {0, -1}) {
    gm.setSlowMotion(2, frames, 0.3f);
    EXPECT_FLOAT_EQ(gm.slowMotionScale, 1.0f) << frames;
  }
  // A scale of 0 is accepted as a real speed; the frame count, not the scale, decides whether a
  // request starts.
  gm.setSlowMotion(0, 5, 0.0f);
  EXPECT_TRUE(gm.isSlowMotionRunning());
  EXPECT_FLOAT_EQ(gm.slowMotionScale, 0.0f);
}

// Pauses are counted holds, not a flag, so they may overlap and end in any order. The tag follows
// the holds that are left: it stays -1 while the level-end hold remains and returns to 0 with the
// last release.
TEST_F(GameManagerTest, OverlappingPausesHoldTheFightUntilTheLastEnds) {
  engine::RefPtr<moq::GameObject> object = placeObject(0);
  kx::BaseAniPlayer* clip = object->getAniPlayer()->getInnerPlayer();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  // The scene is 5000 wide so that the camera has room to scroll towards x 2000; otherwise an
  // offset of 0 would prove nothing about the pause.
  kx::CameraFollowRule::install(camera, [] { return engine::Size(5000, 480); });
  camera.active();
  GameManager& gm = driver();

  gm.pause(GameManager::PauseLevelEnd);
  gm.pause(GameManager::PauseProtection);
  gm.resume(GameManager::PauseProtection);
  // The protection freeze ending does not let the level-end flash run on with moving objects.
  EXPECT_TRUE(gm.isPaused());
  EXPECT_EQ(gm.pauseTag, -1);

  // Four frames are enough to show the hold, because after the release two frames already bring
  // the clip to sequence 1.
  frames(4);
  EXPECT_EQ(clip->getSequenceID(), 0);
  // The camera neither follows nor zooms; its shakes still run down.
  camera.setFocusPoint({2000, 240}, false);
  camera.setCameraScaleTo(2.0f, 0, 10, 10);
  camera.startRandomShake(3, 10);
  camera.doLogic();
  EXPECT_EQ(camera.offsetX, 0);
  EXPECT_EQ(camera.scaleState, kx::CameraManager::ScaleIn);
  EXPECT_EQ(camera.randomShakeFrames, 9);
  EXPECT_EQ(camera.shakeClock, 1);

  gm.resume(GameManager::PauseLevelEnd);
  EXPECT_FALSE(gm.isPaused());
  EXPECT_EQ(gm.pauseTag, 0);
  frames(2);
  EXPECT_EQ(clip->getSequenceID(), 1);
  camera.doLogic();
  EXPECT_NE(camera.offsetX, 0);

  // One hold per call: the same reason twice needs two ends; an end without a hold changes nothing.
  gm.resume(GameManager::PauseAdvertOffer);
  // If the stray end above had taken a shared count to -1, these two holds and one end would leave
  // 0, and the fight would wrongly count as running at the next check.
  gm.pause(GameManager::PauseScriptForm);
  gm.pause(GameManager::PauseScriptForm);
  gm.resume(GameManager::PauseScriptForm);
  EXPECT_TRUE(gm.isPaused());
  gm.resume(GameManager::PauseScriptForm);
  EXPECT_FALSE(gm.isPaused());

  // A new scene starts unpaused whatever the last one left.
  gm.pause(GameManager::PauseLevelEnd);
  // The camera is a separate singleton with its own stand-still flag, so the scene start has to
  // release it as well as drop the holds.
  gm.initWhenSceneCreate();
  EXPECT_FALSE(gm.isPaused());
  EXPECT_FALSE(camera.standStill);
}

// One queue run over two doLogic calls. Each list holds just the names run in that call, since
// ran() hands over what was recorded since it was last asked.
struct QueueCase {
  const char* name;
  std::vector<std::pair<int, int>> actions;  // kind, result; run in order as "a", "b", ...
  std::vector<std::string> firstFrame;
  std::vector<std::string> secondFrame;
  bool hold;
};

// Result 0 lets the next action run in the same call, 1 ends the call, and 2 ends it and sets
// scriptHold. Kind 3 is the exception: result 1 still goes on if the next action is also kind 3.
// So with three walks and a plain action, a, b and c start together, c stops the call because d is
// of another kind, and d runs in the second call.
TEST_F(GameManagerTest, TheScriptQueueRunsByResultAndStartsFollowingWalksTogether) {
  const std::vector<QueueCase> cases = {
      {"0 goes on, 1 stops for the frame", {{0, 0}, {0, 1}, {0, 0}}, {"a", "b"}, {"c"}, false},
      {"2 holds the queue", {{0, 2}, {0, 0}}, {"a"}, {}, true},
      {"the last action's 2 holds too", {{0, 2}}, {"a"}, {}, true},
      {"walks in a row start together", {{3, 1}, {3, 1}, {3, 1}, {0, 1}}, {"a", "b", "c"}, {"d"}, false},
      {"a walk before another kind waits", {{3, 1}, {0, 1}}, {"a"}, {"b"}, false},
      {"a walk's hold still holds", {{3, 2}, {0, 0}}, {"a"}, {}, true},
  };
  for (const QueueCase& c : cases) {
    // A hold or leftover queue from one case would stop the next, so each case gets a new driver,
    // and the reference must be fetched again after the reset.
    GameManager::resetInstance();
    GameManager& gm = driver();
    char name = 'a';
    for (auto [kind, result] : c.actions) gm.addScriptAction(action(std::string(1, name++), kind, result));
    gm.doLogic(true);
    EXPECT_EQ(ran(), c.firstFrame) << c.name;
    gm.doLogic(true);
    EXPECT_EQ(ran(), c.secondFrame) << c.name;
    EXPECT_EQ(gm.scriptHold, c.hold) << c.name;
  }
}

TEST_F(GameManagerTest, AnActionThatChangesTheQueueIsNotConfusedWithItsSuccessor) {
  GameManager& gm = driver();
  // The first action replaces the queue: the new front must run, not be dropped in its place.
  gm.addScriptAction(action("a", 0, 0, [this, &gm] {
    // This drops the entry that is running at that moment. A runner that simply removed the front
    // after the call would throw away x without running it. As a returns 0, x runs in the same
    // turn.
    gm.scriptActions.clear();
    gm.addScriptAction(action("x", 0, 1));
  }));
  gm.doLogic(true);
  EXPECT_EQ(ran(), (std::vector<std::string>{"a", "x"}));
  EXPECT_TRUE(gm.scriptActions.empty());

  // An action that empties the queue ends the turn.
  gm.addScriptAction(action("b", 0, 0, [&gm] { gm.scriptActions.clear(); }));
  // The result 0 of b would normally let c run in the same turn, but b has cleared c away too, so
  // the runner must look at the queue again before going on.
  gm.addScriptAction(action("c", 0, 0));
  gm.doLogic(true);
  EXPECT_EQ(ran(), (std::vector<std::string>{"b"}));
}

// A queued action alone makes isNeedAIPause true, while getScriptPause needs something such as a
// delay. With a delay of 2, the first two calls only count down; the call that reaches 0 does not
// run the queue yet, so the action runs in the third.
TEST_F(GameManagerTest, TheScriptPauseHoldsTheQueueButNotTheAIPauseTest) {
  GameManager& gm = driver();
  gm.addScriptAction(action("a", 0, 1));
  EXPECT_FALSE(gm.getScriptPause());
  EXPECT_TRUE(gm.isNeedAIPause());
  gm.scriptDelay = 2;
  EXPECT_TRUE(gm.getScriptPause());
  gm.doLogic(true);
  gm.doLogic(true);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(gm.scriptDelay, 0);
  gm.doLogic(true);
  EXPECT_EQ(ran(), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(gm.isNeedAIPause());
}

TEST_F(GameManagerTest, ADialogLineIsHandedOnOnceAndWaitsWhenAnotherLineFollows) {
  GameManager& gm = driver();
  gm.addScriptAction(action("line 1", 1, 2, [&gm] { gm.dialogInfo.pending = true; }));
  gm.addScriptAction(action("line 2", 1, 2, [&gm] { gm.dialogInfo.pending = true; }));
  gm.doLogic(true);
  EXPECT_TRUE(gm.scriptHold);
  EXPECT_TRUE(gm.dialogInfo.pending);
  gm.doLogic(true);
  EXPECT_FALSE(gm.dialogInfo.pending);
  EXPECT_TRUE(gm.dialogWaiting);

  // The form lets the script go on; the last line does not wait.
  gm.scriptHold = false;
  gm.doLogic(true);
  gm.doLogic(true);
  EXPECT_EQ(ran(), (std::vector<std::string>{"line 1", "line 2"}));
  EXPECT_FALSE(gm.dialogInfo.pending);
  EXPECT_FALSE(gm.dialogWaiting);
}

// A gap of 0.5 in x counts as already reached, so the whole step of 4 goes into y, from 100 to
// 104. An unfinished walk also keeps the script pause on.
TEST_F(GameManagerTest, AWalkHalfAPixelAwayInXMovesOnlyInDepth) {
  engine::RefPtr<moq::GameObject> object = placeObject(3, {100.0f, 100.0f});
  startDriver();
  driver().addMovingData({3, 100.5f, 300.0f, 4});
  frame();
  EXPECT_FLOAT_EQ(object->position.x, 100.0f);
  EXPECT_NEAR(object->position.y, 104.0f, 1e-4);
  EXPECT_EQ(driver().movingObjs.size(), 1u);
  EXPECT_TRUE(driver().getScriptPause());
}

// A walk never steps past its target: when less than a full step is left, it ends where it stands.
// The fighter goes 0, 8, 16 and stops 4 short of 20; the other object goes 200, 230, 260 and stops
// 10 short of 270, so both entries go in the third frame.
TEST_F(GameManagerTest, AWalkEndsAStepShortRestoresTheActionAndStandsAFighter) {
  engine::RefPtr<fight_test::RecordingFighter> fighter = placeFighter(2, {0.0f, 200.0f});
  fighter->setObjectActionID(1);
  engine::RefPtr<moq::GameObject> other = placeObject(4, {50.0f, 200.0f});
  startDriver();
  // Speed 0 walks 8 pixels a frame; an actor id with no object ends its entry at once.
  driver().addMovingData({2, 20.0f, 200.0f, 0});
  driver().addMovingData({9, 0.0f, 0.0f, 3});
  driver().addMovingData({4, 50.0f, 270.0f, 30});
  frame();
  EXPECT_FLOAT_EQ(fighter->position.x, 8.0f);
  EXPECT_FLOAT_EQ(fighter->position.y, 200.0f);
  EXPECT_EQ(driver().movingObjs.size(), 2u);
  frame();
  EXPECT_FLOAT_EQ(fighter->position.x, 16.0f);
  EXPECT_FLOAT_EQ(other->position.y, 260.0f);
  frame();
  // 4 pixels left and a step of 8: it stays, and the walk is over.
  EXPECT_FLOAT_EQ(fighter->position.x, 16.0f);
  EXPECT_TRUE(driver().movingObjs.empty());
  // The fighter does not keep the action 1 it had before the walk: it ends on action 0, with the
  // stand group asked for exactly once.
  EXPECT_EQ(fighter->actionID, 0);
  EXPECT_EQ(fighter->groups, std::vector<std::string>{"stand"});
  EXPECT_FLOAT_EQ(other->position.x, 50.0f);
}

TEST_F(GameManagerTest, AnimationChangesPlayOnceThenLoopTheEndAction) {
  engine::RefPtr<moq::GameObject> looping = placeObject(1);
  engine::RefPtr<moq::GameObject> once = placeObject(2);
  startDriver();
  GameManager& gm = driver();
  moq::ObjChangeActionData toEnd;
  toEnd.actorID = 1;
  toEnd.actionID = 1;
  toEnd.endActionID = 2;
  gm.addObjChangeActionData(toEnd);
  moq::ObjChangeActionData forget;
  // With mode set and an end action of 0, the entry is dropped in the frame that starts the clip,
  // so nothing waits for the clip to finish. The entry for actor 7, which has no object, goes in
  // that frame too.
  forget.mode = true;
  forget.actorID = 2;
  forget.actionID = 2;
  forget.endActionID = 0;
  gm.addObjChangeActionData(forget);
  moq::ObjChangeActionData missing;
  missing.actorID = 7;
  gm.addObjChangeActionData(missing);

  frame();
  kx::BaseAniPlayer* loopingClip = looping->getAniPlayer()->getInnerPlayer();
  kx::BaseAniPlayer* onceClip = once->getAniPlayer()->getInnerPlayer();
  EXPECT_EQ(loopingClip->getActionID(), 1);
  EXPECT_EQ(loopingClip->getPlayState(), kx::AniPlayStateOnce);
  EXPECT_EQ(onceClip->getActionID(), 2);
  EXPECT_EQ(onceClip->getPlayState(), kx::AniPlayStateOnce);
  ASSERT_EQ(gm.objChangeActions.size(), 1u);
  EXPECT_TRUE(gm.objChangeActions[0].started);

  // Three ticks of action 1, then the play-over, then the end action loops.
  int framesToEnd = 0;
  // The limit of 20 turns a change that never ends into a failed count below instead of an endless
  // loop.
  while (!gm.objChangeActions.empty() && framesToEnd < 20) {
    frame();
    ++framesToEnd;
  }
  EXPECT_EQ(framesToEnd, 3);
  EXPECT_EQ(loopingClip->getActionID(), 2);
  EXPECT_EQ(loopingClip->getPlayState(), kx::AniPlayStateLoop);
  EXPECT_EQ(looping->prevActionID, 1);
}

// Result 1 would normally end the turn after the first change, but kind 2 actions at the front all
// run in one turn. The queue stops at the plain action, and the three entries for the same actor
// are kept side by side, not merged.
TEST_F(GameManagerTest, AnimationChangesRunEveryAnimationActionAtTheFrontFirst) {
  placeObject(1);
  GameManager& gm = driver();
  moq::ObjChangeActionData change;
  change.actorID = 1;
  change.actionID = 1;
  change.endActionID = 0;
  gm.addObjChangeActionData(change);
  const auto addChange = [&gm, change] { gm.addObjChangeActionData(change); };
  gm.addScriptAction(action("change 1", 2, 1, addChange));
  gm.addScriptAction(action("change 2", 2, 1, addChange));
  gm.addScriptAction(action("plain", 0, 0));
  gm.doLogic(true);
  EXPECT_EQ(ran(), (std::vector<std::string>{"change 1", "change 2"}));
  EXPECT_EQ(gm.objChangeActions.size(), 3u);
  ASSERT_EQ(gm.scriptActions.size(), 1u);
}

struct BandCase {
  const char* name;
  std::vector<int8_t> column;  // physics of column 0, top row first
  int minDepth;
  int maxDepth;
};

// The band runs from the lower edge of the first walkable row to the upper edge of the last,
// counted from the top: rows 1 to 3 of 40 pixels give (1 + 1) * 40 = 80 and 3 * 40 = 120. A single
// row 2 gives 120 and 80, which are swapped to keep the minimum first. Gaps between the first and
// last row are ignored, as the last case shows with rows 1 and 4.
TEST_F(GameManagerTest, TheDepthBandComesFromColumnZeroOfThePhysicsGrid) {
  const std::vector<BandCase> cases = {
      {"rows 1 to 3 walkable", {0, 1, 1, 1, 0, 0}, 80, 120},
      {"no walkable row: the whole map", {0, 0, 0, 0, 0, 0}, 0, 240},
      {"one walkable row: turned round", {0, 0, 2, 0, 0, 0}, 80, 120},
      {"negative values are not walkable", {-1, 3, 0, 0, 5, -2}, 80, 160},
  };
  kx::MapManager& map = kx::MapManager::getInstance();
  map.loaded = true;
  map.width = 2;
  map.height = 6;
  map.tileWidth = 40;
  map.tileHeight = 40;
  map.widthInPixels = 80;
  map.heightInPixels = 240;
  for (const BandCase& c : cases) {
    map.physics = c.column;
    // The grid is stored column by column, so the first six values are column 0. Filling column 1
    // with walkable tiles would upset the results if the scan ran on past the map height.
    map.physics.insert(map.physics.end(), 6, 1);  // column 1 plays no part
    driver().initSceneCanMoveYPos();
    EXPECT_EQ(driver().minDepth, c.minDepth) << c.name;
    EXPECT_EQ(driver().maxDepth, c.maxDepth) << c.name;
  }
}

// Either value alone leaves the camera idle at -1; the setter that completes the pair starts the
// shake. The driver keeps its own count beside the camera's and clears both values when it reaches
// 0, so a later shake needs both set again.
TEST_F(GameManagerTest, TheRandomShakeStartsWhenBothValuesAreSetAndRunsDown) {
  GameManager& gm = driver();
  kx::CameraManager& camera = kx::CameraManager::getInstance();
  gm.setScreenRandomShakeValue(6);
  EXPECT_EQ(camera.randomShakeFrames, -1);
  gm.setScreenRandomShakeTime(3);
  EXPECT_EQ(camera.randomShakeFrames, 3);
  EXPECT_EQ(camera.randomShakeValue, 6);
  // The count-down runs while paused too.
  gm.pause(GameManager::PauseLevelEnd);
  gm.doLogic(true);
  gm.doLogic(true);
  EXPECT_EQ(gm.shakeValue, 6);
  gm.doLogic(true);
  EXPECT_EQ(gm.shakeFrames, 0);
  EXPECT_EQ(gm.shakeValue, 0);
}

}  // namespace
