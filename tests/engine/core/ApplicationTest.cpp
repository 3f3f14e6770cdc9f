/*
 * Drives an Application by hand, frame by frame, and checks what each frame does and in which
 * order. Small helper classes and scheduled callbacks append words to one shared log, so the order
 * of updates, actions, tasks, drawing and scene changes can be compared as a plain list. The rest
 * counts frames and time steps, and looks at what the renderer recorded.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/actions/Action.h"
#include "engine/render/RecordingRenderer.h"

namespace {

using engine::Application;
using engine::Node;
using engine::RefPtr;
using engine::Scene;

using Log = std::vector<std::string>;

// An action that never ends and notes each step.
class StepLogger : public engine::ActionClone<StepLogger> {
 public:
  // A length of 100 seconds outlasts the few sixtieths of a second that a test steps through, so
  // the action is still running at the last check.
  explicit StepLogger(Log* log) : ActionClone(100.0f), log_(log) {}
  void step(float) override { log_->push_back("action"); }

 private:
  Log* log_;
};

class DrawLogger : public Node {
 public:
  explicit DrawLogger(Log* log) : log_(log) {}
  void draw(engine::DrawContext&) override { log_->push_back("draw"); }

 private:
  Log* log_;
};

class LoggedScene : public Scene {
 public:
  LoggedScene(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
  void onEnter() override {
    Scene::onEnter();
    log_->push_back("enter " + name_);
  }
  void onExit() override {
    log_->push_back("exit " + name_);
    Scene::onExit();
  }

 private:
  std::string name_;
  Log* log_;
};

RefPtr<Node> addUpdater(Node& parent, Log& log, const std::string& name, std::function<void()> extra = nullptr) {
  RefPtr<Node> node = Node::create();
  // The log is captured by reference and must outlive the node; name and extra are copied, since
  // the callback runs long after this function has returned.
  node->schedule("tick", 0, [&log, name, extra](float) {
    log.push_back("update " + name);
    if (extra) extra();
  });
  parent.addChild(node);
  return node;
}

TEST(Application, AFrameRunsUpdatesThenActionsThenTasksThenTheDraw) {
  Application app;
  Log log;
  RefPtr<Scene> scene = Scene::create();
  app.runWithScene(scene);
  RefPtr<Node> late = Node::create();
  scene->addChild(late);
  addUpdater(*scene, log, "a", [&] {
    // The frame count is still 0 while the first frame's updates run and has moved on by the
    // second, so this body runs once.
    if (app.frameCount() != 0) return;
    // Scheduled during the pass: first runs next frame. Posted during the drain: runs next frame.
    late->schedule("tick", 0, [&](float) { log.push_back("update late"); });
    engine::TaskQueue::main().post([&] {
      log.push_back("task");
      engine::TaskQueue::main().post([&] { log.push_back("task again"); });
    });
  });
  addUpdater(*scene, log, "b");
  scene->runAction(std::make_unique<StepLogger>(&log));
  scene->addChild(engine::makeRef<DrawLogger>(&log));

  app.step();
  EXPECT_EQ(log, (Log{"update a", "update b", "action", "task", "draw"}));
  log.clear();
  app.step();
  // The late node joined the scene before the other two, yet it updates last: the order follows
  // when the callbacks were scheduled, not when the nodes were added.
  EXPECT_EQ(log, (Log{"update a", "update b", "update late", "action", "task again", "draw"}));
}

TEST(Application, ASceneReplacementTakesEffectAtTheStartOfTheNextFrame) {
  // Declared outside the block because the application's destructor still writes "exit second"
  // into it.
  Log log;
  engine::WeakRef<Scene> oldWatch;
  {
    Application app;
    RefPtr<Scene> first = engine::makeRef<LoggedScene>("first", &log);
    RefPtr<Scene> second = engine::makeRef<LoggedScene>("second", &log);
    oldWatch = first;
    addUpdater(*first, log, "first", [&] {
      app.replaceScene(second);
      // The task runs after this frame's updates, so it sees that replaceScene has so far only
      // noted the new scene.
      engine::TaskQueue::main().post(
          [&] { log.push_back(app.runningScene() == oldWatch.get() ? "still first" : "?"); });
    });
    addUpdater(*second, log, "second");
    app.runWithScene(first);
    // runWithScene only queues the scene as well; the first step enters it.
    EXPECT_EQ(app.runningScene(), nullptr);
    // Without this the test's own reference would keep the scene alive, and the weak reference
    // below could not expire.
    first.reset();

    app.step();
    EXPECT_EQ(log, (Log{"enter first", "update first", "still first"}));
    log.clear();
    app.step();
    EXPECT_EQ(log, (Log{"exit first", "enter second", "update second"}));
    EXPECT_TRUE(oldWatch.expired());
    EXPECT_EQ(app.runningScene(), second.get());
    log.clear();
  }
  // The application's end takes its running scene out cleanly.
  EXPECT_EQ(log, (Log{"exit second"}));
}

TEST(Application, FixedStepIsExactlyOneSixtiethScaledByTheTimeScale) {
  Application app;
  RefPtr<Scene> scene = Scene::create();
  app.runWithScene(scene);
  std::vector<float> steps;
  scene->schedule("dt", 0, [&](float dt) { steps.push_back(dt); });
  app.step(2);
  engine::Scheduler::shared().setTimeScale(0.5f);
  app.step();
  // Two frames at full speed, then one at half: 0.5 / 60. The application's own deltaTime stays at
  // the unscaled 1 / 60.
  EXPECT_EQ(steps, (std::vector<float>{1.0f / 60.0f, 1.0f / 60.0f, 0.5f / 60.0f}));
  EXPECT_EQ(app.deltaTime(), 1.0f / 60.0f);
}

TEST(Application, AStoppedLoopRunsNoFramesUntilStartedAgain) {
  Application app;
  RefPtr<Scene> scene = Scene::create();
  app.runWithScene(scene);
  int updates = 0;
  scene->schedule("count", 0, [&](float) { ++updates; });
  app.step(3);
  app.stopAnimation();
  app.step(5);
  // Three frames ran before the stop and the five asked for after it count for nothing; the four
  // after the restart bring both counters to 7.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(app.frameCount(), 3u);
  app.startAnimation();
  app.run(4);
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(app.frameCount(), 7u);
}

TEST(Application, DrawsTheRunningSceneIntoTheScreenPassEachFrame) {
  Application app;
  app.setDesignResolution({854, 480}, engine::ResolutionPolicy::ExactFit);
  app.setAnimationInterval(1.0 / 30);
  EXPECT_DOUBLE_EQ(app.animationInterval(), 1.0 / 30);
  // An interval of zero is refused and the earlier 1 / 30 stays.
  app.setAnimationInterval(0);
  EXPECT_DOUBLE_EQ(app.animationInterval(), 1.0 / 30);
  RefPtr<Scene> scene = Scene::create();
  EXPECT_EQ(scene->contentSize(), engine::Size(854, 480));
  Log log;
  scene->addChild(engine::makeRef<DrawLogger>(&log));
  app.runWithScene(scene);
  app.step(2);
  // The cast is unchecked: it holds only as long as the application under test draws with a
  // RecordingRenderer.
  auto& renderer = static_cast<engine::RecordingRenderer&>(app.renderer());
  EXPECT_EQ(renderer.framesFinished(), 2u);
  // Two frames were finished but one pass is listed, so the list does not grow from frame to
  // frame.
  ASSERT_EQ(renderer.passes().size(), 1u);
  EXPECT_EQ(renderer.passes()[0].desc.target, 0u);
  EXPECT_EQ(renderer.passes()[0].desc.viewSize, engine::Size(854, 480));
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
