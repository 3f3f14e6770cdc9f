/*
 * Checks who hears touches and keys, in which order, and when a dispatch stops. Handlers are
 * registered with the shared router for a node, and the node's place in the running scene decides
 * their turn. Tests either call the router directly, which dispatches at once, or go through the
 * application, which queues input until the next step. Most handlers write into the fixture's log,
 * so the expected order is a plain list of words.
 */
#include "engine/core/InputRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/TaskQueue.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

class InputRouterTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    app.runWithScene(scene);
    // The scene is entered only by a step; without it no node would be in a running scene. It also
    // means that every test starts with a frame count of 1.
    app.step();
  }

  RefPtr<Node> addNode(Node& parent, int z = 0) {
    RefPtr<Node> node = Node::create();
    parent.addChild(node, z);
    return node;
  }

  // A one-by-one handler that notes each call as "<name> <phase>" and claims when claim says so.
  RefPtr<TouchOneByOneHandler> listen(Node& node, const std::string& name, bool claim, bool swallow = false) {
    auto handler = TouchOneByOneHandler::create();
    handler->swallowTouches = swallow;
    handler->onBegan = [this, name, claim](const Touch& t, InputEvent&) {
      log.push_back(name + " began " + std::to_string(t.id));
      return claim;
    };
    handler->onMoved = [this, name](const Touch& t, InputEvent&) {
      log.push_back(name + " moved " + std::to_string(t.id));
    };
    handler->onEnded = [this, name](const Touch& t, InputEvent&) {
      log.push_back(name + " ended " + std::to_string(t.id));
    };
    handler->onCancelled = [this, name](const Touch& t, InputEvent&) {
      log.push_back(name + " cancelled " + std::to_string(t.id));
    };
    router().add(&node, handler);
    return handler;
  }

  static InputRouter& router() { return InputRouter::shared(); }

  Application app;
  RefPtr<Scene> scene;
  Log log;
};

TEST_F(InputRouterTest, FrontMostNodesHearFirstAndTheSceneLast) {
  RefPtr<Node> back = addNode(*scene, 0), front = addNode(*scene, 2), middle = addNode(*scene, 1);
  RefPtr<Node> underMiddle = addNode(*middle, -1), overBack = addNode(*back, 5);
  // A hidden node still hears touches, since the router does not look at visibility; a handler
  // that cares must check for itself. The outside node has no parent in the running scene and
  // hears nothing.
  RefPtr<Node> hidden = addNode(*scene, 3), outside = Node::create();
  hidden->setVisible(false);
  listen(*scene, "scene", false);
  listen(*back, "back", false);
  listen(*front, "front", false);
  listen(*middle, "middle", false);
  listen(*underMiddle, "underMiddle", false);
  listen(*overBack, "overBack", false);
  listen(*hidden, "hidden", false);
  listen(*outside, "outside", false);
  router().inject(TouchPhase::Began, 0, {1, 1});
  // This is the drawing order backwards. The z order counts among siblings only: overBack has 5
  // but stays within back's subtree, behind middle. With -1, underMiddle lies behind its own
  // parent and so hears after it.
  EXPECT_EQ(log, (Log{"hidden began 0", "front began 0", "middle began 0", "underMiddle began 0", "overBack began 0",
                      "back began 0", "scene began 0"}));
}

TEST_F(InputRouterTest, OnlyClaimersHearTheRestOfATouchAndSwallowingStopsTheOthers) {
  RefPtr<Node> back = addNode(*scene), front = addNode(*scene, 1);
  listen(*back, "back", true);
  listen(*front, "front", true);
  router().inject(TouchPhase::Began, 0, {1, 1});
  router().inject(TouchPhase::Moved, 0, {2, 2});
  router().inject(TouchPhase::Ended, 0, {2, 2});
  EXPECT_EQ(log,
            (Log{"front began 0", "back began 0", "front moved 0", "back moved 0", "front ended 0", "back ended 0"}));

  log.clear();
  RefPtr<Node> top = addNode(*scene, 2);
  listen(*top, "top", true, true);
  RefPtr<Node> ignorer = addNode(*scene, 3);
  // The ignorer sits in front and hears the beginning, but returns false, so the cancel passes it
  // by. Top claims and swallows, so front and back hear nothing of touch 4 at all.
  listen(*ignorer, "ignorer", false);
  router().inject(TouchPhase::Began, 4, {1, 1});
  router().inject(TouchPhase::Cancelled, 4, {1, 1});
  EXPECT_EQ(log, (Log{"ignorer began 4", "top began 4", "top cancelled 4"}));
  // A cancelled touch is forgotten just like an ended one.
  EXPECT_EQ(router().activeTouch(4), nullptr);
}

TEST_F(InputRouterTest, SwallowingIsReadAfterTheHandlerReturns) {
  RefPtr<Node> back = addNode(*scene), front = addNode(*scene, 1);
  listen(*back, "back", true);
  // A pass-through overlay: it decides during its own call whether the touch goes on.
  auto overlay = TouchOneByOneHandler::create();
  overlay->swallowTouches = false;
  overlay->onBegan = [&](const Touch& t, InputEvent&) {
    // Touch 0 sets the flag and stops here; touch 1 clears it and goes on to back. Had the router
    // read the flag before the call, touch 0 would have seen the false from the setup and reached
    // back.
    overlay->swallowTouches = t.id == 0;
    log.push_back("overlay began " + std::to_string(t.id));
    return true;
  };
  overlay->onMoved = [&](const Touch& t, InputEvent&) {
    overlay->swallowTouches = false;
    log.push_back("overlay moved " + std::to_string(t.id));
  };
  router().add(front.get(), overlay);
  router().inject(TouchPhase::Began, 0, {1, 1});
  router().inject(TouchPhase::Began, 1, {1, 1});
  router().inject(TouchPhase::Moved, 1, {1, 1});
  EXPECT_EQ(log, (Log{"overlay began 0", "overlay began 1", "back began 1", "overlay moved 1", "back moved 1"}));
}

TEST_F(InputRouterTest, AllAtOnceHandlersGetTheTouchesNobodySwallowed) {
  RefPtr<Node> pad = addNode(*scene), button = addNode(*scene, 1);
  // The button swallows touches on the left half of the screen only.
  auto buttonHandler = TouchOneByOneHandler::create();
  buttonHandler->swallowTouches = true;
  // Returning false leaves the touch unclaimed, and an unclaimed touch is not swallowed even
  // though the flag is set.
  buttonHandler->onBegan = [](const Touch& t, InputEvent&) { return t.location.x < 427; };
  router().add(button.get(), buttonHandler);
  std::vector<std::vector<int>> seen;
  auto multi = TouchAllAtOnceHandler::create();
  auto note = [&](const std::vector<Touch>& touches, InputEvent&) {
    std::vector<int> ids;
    for (const Touch& t : touches) ids.push_back(t.id);
    seen.push_back(ids);
  };
  multi->onBegan = multi->onMoved = multi->onEnded = note;
  router().add(pad.get(), multi);

  // Touch 0 at x = 100 is claimed by the button; 1 and 2, at 600 and 700, are left for the pad.
  router().dispatchTouches(TouchPhase::Began, {{0, {100, 100}}, {1, {600, 100}}, {2, {700, 300}}});
  router().dispatchTouches(TouchPhase::Moved, {{0, {110, 100}}, {2, {710, 300}}});
  router().dispatchTouches(TouchPhase::Ended, {{0, {110, 100}}});
  // The pad gets {1, 2}, then {2}, because a swallowed touch stays swallowed while it moves. The
  // third dispatch holds only touch 0, and a handler is not called with an empty list.
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2}, {2}}));
  // The claim is released when the touch ends, while touch 2 is still down and so still active.
  EXPECT_FALSE(buttonHandler->hasClaimed(0));
  EXPECT_NE(router().activeTouch(2), nullptr);
}

TEST_F(InputRouterTest, StoppingPropagationEndsTheDispatch) {
  RefPtr<Node> back = addNode(*scene), front = addNode(*scene, 1);
  listen(*back, "back", true);
  auto blocker = TouchOneByOneHandler::create();
  blocker->onBegan = [&](const Touch&, InputEvent& event) {
    log.push_back("blocker");
    // Stopping works without a claim: the handler returns false and still nobody after it is
    // called, neither the one-by-one handler behind it nor the all-at-once one.
    event.stopPropagation();
    return false;
  };
  router().add(front.get(), blocker);
  bool multiCalled = false;
  auto multi = TouchAllAtOnceHandler::create();
  multi->onBegan = [&](const std::vector<Touch>&, InputEvent&) { multiCalled = true; };
  router().add(back.get(), multi);
  router().inject(TouchPhase::Began, 0, {1, 1});
  EXPECT_EQ(log, (Log{"blocker"}));
  EXPECT_FALSE(multiCalled);
}

TEST_F(InputRouterTest, TouchesCarryEnginePointsViewPointsStartAndPrevious) {
  std::vector<Touch> touches;
  auto handler = TouchOneByOneHandler::create();
  handler->onBegan = [&](const Touch& t, InputEvent&) {
    touches.push_back(t);
    return true;
  };
  handler->onMoved = handler->onEnded = [&](const Touch& t, InputEvent&) { touches.push_back(t); };
  router().add(scene.get(), handler);
  // Window pixels on a 1280 x 720 screen, queued for the next frame's input step.
  app.setFrameSize({1280, 720});
  // Pixel (640, 180) of 1280 x 720 is half the width and a quarter of the height: view (427, 120),
  // engine (427, 480 - 120 = 360).
  app.handleTouches(TouchPhase::Began, {{3, {640, 180}}});
  app.handleTouches(TouchPhase::Moved, {{3, {1280, 720}}});
  // Both events wait in the queue until the step; no handler runs inside handleTouches.
  EXPECT_TRUE(touches.empty());
  app.step();
  ASSERT_EQ(touches.size(), 2u);
  auto near = [](Vec2 a, Vec2 b) { return a.distance(b) < 1e-3f; };
  EXPECT_TRUE(near(touches[0].location, {427, 360}));
  EXPECT_TRUE(near(touches[0].view, {427, 120}));
  EXPECT_EQ(touches[1].id, 3);
  EXPECT_TRUE(near(touches[1].location, {854, 0}));
  EXPECT_TRUE(near(touches[1].view, {854, 480}));
  // Start stays at the point where the touch began and previous is the point of the event before;
  // after a single move the two are the same.
  EXPECT_TRUE(near(touches[1].start, {427, 360}));
  EXPECT_TRUE(near(touches[1].previous, {427, 360}));
  // A move or end of a touch that never began is dropped.
  router().inject(TouchPhase::Ended, 9, {0, 0});
  EXPECT_EQ(touches.size(), 2u);
}

TEST_F(InputRouterTest, InputComesBeforeTheUpdatesOfItsFrameAndKeysKeepTheirPlace) {
  listen(*scene, "scene", true);
  auto keys = KeyHandler::create();
  keys->onPressed = [&](Key key, InputEvent&) { log.push_back(key == Key::J ? "J down" : "?"); };
  keys->onReleased = [&](Key key, InputEvent&) { log.push_back(key == Key::J ? "J up" : "?"); };
  router().add(scene.get(), keys);
  scene->schedule("update", 0, [&](float) { log.push_back("update"); });
  // Press, touch and release are queued in this order and must come out in it, without being
  // grouped by kind, and all before the frame's update.
  app.handleKey(Key::J, true);
  app.handleTouches(TouchPhase::Began, {{0, {5, 5}}});
  app.handleKey(Key::J, false);
  app.step();
  EXPECT_EQ(log, (Log{"J down", "scene began 0", "J up", "update"}));
}

TEST_F(InputRouterTest, KeysGoFrontMostFirstUntilOneStopsThem) {
  RefPtr<Node> back = addNode(*scene), front = addNode(*scene, 1);
  for (auto [node, name] : {std::pair{back.get(), "back"}, std::pair{front.get(), "front"}}) {
    auto keys = KeyHandler::create();
    // The name gets a copy of its own through an init-capture, since a structured binding cannot
    // be captured plainly before C++20.
    keys->onPressed = [this, name = std::string(name)](Key key, InputEvent& event) {
      log.push_back(name);
      if (key == Key::Back) event.stopPropagation();
    };
    router().add(node, keys);
  }
  router().dispatchKey(Key::Enter, true);
  router().dispatchKey(Key::Back, true);
  // Enter reaches front and then back; Back is stopped by front, which gives the third entry.
  EXPECT_EQ(log, (Log{"front", "back", "front"}));
}

TEST_F(InputRouterTest, ATapInjectedFromAnUpdateTravelsTheNormalWay) {
  listen(*scene, "scene", true);
  scene->schedule("tutorial", 0, [&](float) {
    // SetUp ran one frame and step(3) runs three more, so the count is 4 during the updates of the
    // single step that follows.
    if (app.frameCount() != 4) return;
    // Injecting dispatches before it returns, so "scene began 0" is logged ahead of "injected".
    // The end is posted as a task and arrives later in the same frame, after the updates.
    router().inject(TouchPhase::Began, 0, {100, 380});
    log.push_back("injected");
    TaskQueue::main().post([&] { router().inject(TouchPhase::Ended, 0, {100, 380}); });
  });
  app.step(3);
  EXPECT_TRUE(log.empty());
  app.step();
  EXPECT_EQ(log, (Log{"scene began 0", "injected", "scene ended 0"}));
}

TEST_F(InputRouterTest, HandlersAddedOrRemovedDuringADispatchTakeEffectAfterIt) {
  RefPtr<Node> back = addNode(*scene), front = addNode(*scene, 1);
  auto backHandler = listen(*back, "back", false);
  RefPtr<Node> newcomer;
  auto closer = TouchOneByOneHandler::create();
  closer->onBegan = [&](const Touch& t, InputEvent&) {
    log.push_back("closer began " + std::to_string(t.id));
    if (t.id == 0) {
      // Back would be next in line for touch 0. Its removal holds at once, so it is skipped
      // although the dispatch is already under way.
      router().remove(backHandler.get());
      newcomer = addNode(*scene, 5);
      // The newcomer lies in front of everything but joined during the dispatch, so the first
      // touch it hears is touch 1.
      listen(*newcomer, "newcomer", false);
      // The handler's own node goes too; it must survive until the dispatch is over.
      front->removeFromParent();
      front.reset();
    }
    return false;
  };
  router().add(front.get(), closer);
  router().inject(TouchPhase::Began, 0, {1, 1});
  router().inject(TouchPhase::Began, 1, {1, 1});
  EXPECT_EQ(log, (Log{"closer began 0", "newcomer began 1"}));
  EXPECT_FALSE(closer->isRegistered());  // its node is gone
  // Only the newcomer's handler is left: back's was removed by hand, and the closer's went with
  // its node.
  EXPECT_EQ(router().handlerCount(), 1u);
}

}  // namespace
