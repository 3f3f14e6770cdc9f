/*
 * Drives scheduled callbacks through Application::step and checks when they fire, in what order
 * and when they stop. Entries belong to a node and run only while that node is running.
 * Scheduler::shared() is common to all the tests, so the entry counts also rely on earlier tests
 * leaving nothing behind.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"

namespace {

using engine::Application;
using engine::Node;
using engine::RefPtr;
using engine::Scene;

class SchedulerTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    app.runWithScene(scene);
    // One step after the scene is handed over, so each test begins with a running scene.
    app.step();
  }
  Application app;
  RefPtr<Scene> scene;
};

class Counter : public Node {
 public:
  void update(float) override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  int updates = 0;
  std::function<void()> onUpdate;
};

TEST_F(SchedulerTest, IntervalUpdatesFireEveryIntervalWithTheTimeSinceTheLastCall) {
  std::vector<uint64_t> frames;
  std::vector<float> elapsed;
  scene->schedule("joystick", 0.05f, [&](float dt) {
    frames.push_back(app.frameCount());
    elapsed.push_back(dt);
  });
  app.step(9);
  // At 60 frames a second 0.05 s is three frames, so nine steps give three calls.
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 6, 9}));
  for (float dt : elapsed) EXPECT_NEAR(dt, 0.05f, 1e-6f);
  scene->unschedule("joystick");
  app.step(3);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(SchedulerTest, UpdatesWaitUntilTheNodeRunsAndStopWithCleanup) {
  RefPtr<Counter> node = engine::makeRef<Counter>();
  node->scheduleUpdate();
  app.step(2);
  EXPECT_EQ(node->updates, 0);
  // The entry exists before the node runs; only the calls wait.
  EXPECT_TRUE(node->isScheduled(""));

  scene->addChild(node);
  app.step(2);
  EXPECT_EQ(node->updates, 2);

  // Passing false skips the cleanup, so the entry survives. The step without a parent adds
  // nothing, and only the one after the return raises the count to 3.
  node->removeFromParent(false);  // kept: it runs again when it is back
  app.step();
  scene->addChild(node);
  app.step();
  EXPECT_EQ(node->updates, 3);

  // The default removal cleans up, so adding the node again does not bring its updates back.
  node->removeFromParent();
  EXPECT_FALSE(node->isScheduled(""));
  scene->addChild(node);
  app.step();
  EXPECT_EQ(node->updates, 3);
}

TEST_F(SchedulerTest, RemovalDuringThePassIsSafeAndTakesEffectAtOnce) {
  RefPtr<Counter> first = engine::makeRef<Counter>(), second = engine::makeRef<Counter>();
  scene->addChild(first);
  scene->addChild(second);
  first->scheduleUpdate();
  second->scheduleUpdate();
  engine::WeakRef<Counter> firstWatch(first);
  Counter* raw = first.get();
  first.reset();
  raw->onUpdate = [&] {
    // second is due later in this same pass and must already be skipped, so its count stays 0.
    second->unscheduleUpdate();
    raw->removeFromParent();  // its last reference: it must live until the pass is over
    raw->setTag(1);
  };
  app.step();
  EXPECT_EQ(second->updates, 0);
  EXPECT_TRUE(firstWatch.expired());
  EXPECT_EQ(engine::Scheduler::shared().liveEntryCount(), 0u);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItAndMovesItLast) {
  std::vector<char> order;
  scene->schedule("a", 0, [&](float) { order.push_back('a'); });
  scene->schedule("b", 0, [&](float) { order.push_back('b'); });
  scene->schedule("a", 0, [&](float) { order.push_back('A'); });
  app.step();
  // The replaced callback never fires, and the new one takes its place behind b.
  EXPECT_EQ(order, (std::vector<char>{'b', 'A'}));
  EXPECT_EQ(engine::Scheduler::shared().liveEntryCount(), 2u);
}

TEST_F(SchedulerTest, ADestroyedNodeLeavesNoEntry) {
  {
    RefPtr<Counter> node = engine::makeRef<Counter>();
    node->scheduleUpdate();
  }
  app.step();
  EXPECT_EQ(engine::Scheduler::shared().liveEntryCount(), 0u);
}

}  // namespace
