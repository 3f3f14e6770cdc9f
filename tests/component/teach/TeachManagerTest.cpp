// The tutorial runner with callbacks of the test's own: steps in order, completions that come late or
// twice, the end (overlay gone first, end callback once), refusals, abort, steps of a source type without
// callbacks, the overlay's frame count and how its touches reach the listeners below it.
#include "component/teach/TeachManager.h"

#include <gtest/gtest.h>

#include "component/editorData/InputStream.h"
#include "component/teach/TeachDataManager.h"
#include "engine/core/InputRouter.h"
#include "engine/core/Log.h"
#include "engine/core/TaskQueue.h"
#include "tests/support/HandBytes.h"
#include "tests/support/RunningScene.h"

namespace {

using kx::TeachDataManager;
using kx::TeachManager;
using kx::TeachSourceTypeCallBackData;
using kx::UITeachLayerBase;

struct Call {
  int type, teach, step, frames;
  bool operator==(const Call&) const = default;
};

class TeachManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    // Three source types without elements; tutorial 0 is of types 0, 1, 0; tutorial 1 of type 2, which
    // has no callbacks; tutorial 2 has no steps.
    testing_support::HandBytes file;
    file.i16(3).str("tap").i16(0).str("drag").i16(0).str("none").i16(0);
    file.i16(3);
    file.i16(3).i16(0).i16(0).i16(1).i16(0).i16(0).i16(0);
    file.i16(1).i16(2).i16(0);
    file.i16(0);
    kx::InputStream in(file.bytes);
    TeachDataManager::getInstance().initWithStream(in, "teachData.bin");
    for (int type : {0, 1}) {
      TeachSourceTypeCallBackData set;
      set.sourceType = type;
      set.onEnter_ = [this, type](UITeachLayerBase* overlay, int teach, int step) {
        enters.push_back({type, teach, step, overlay->stepFrames});
      };
      set.onUpdateCallBack_ = [this, type](UITeachLayerBase* overlay, int teach, int step, float) {
        updates.push_back({type, teach, step, overlay->stepFrames});
      };
      runner().registerTeachSourceTypeCallBack(type, std::move(set));
    }
    runner().setTeachEndCallBack([this] {
      ++ends;
      overlayGoneAtEnd = !overlay || !overlay->parent();
    });
  }
  void TearDown() override { reset(); }

  static void reset() {
    TeachManager::resetInstance();
    TeachDataManager::resetInstance();
    engine::TaskQueue::main().clear();
    engine::InputRouter::shared().reset();
  }
  static TeachManager& runner() { return TeachManager::getInstance(); }

  testing_support::RunningScene running;
  std::vector<Call> enters;
  std::vector<Call> updates;
  int ends = 0;
  bool overlayGoneAtEnd = false;
  engine::RefPtr<UITeachLayerBase> overlay;
};

TEST_F(TeachManagerTest, StepsRunInOrderAndLateOrRepeatedCompletionsDoNothing) {
  ASSERT_TRUE(runner().runTeachByIndex(0));
  overlay = engine::RefPtr<UITeachLayerBase>(runner().getLayer());
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->parent(), running.scene.get());
  EXPECT_EQ(overlay->localZOrder(), TeachManager::kTeachLayerZOrder);
  EXPECT_EQ(overlay->getFormName(), "_teach");
  EXPECT_EQ(overlay->getElementName(), "_teach");
  EXPECT_TRUE(overlay->isSwallowTouches());
  EXPECT_FLOAT_EQ(overlay->getClipper()->alphaThreshold(), 0.5f);
  EXPECT_TRUE(overlay->getClipper()->isInverted());
  EXPECT_EQ(overlay->getClipper()->stencil(), overlay->getStencil());
  EXPECT_EQ(enters, (std::vector<Call>{{0, 0, 0, 0}}));

  running.app.step(3);
  // The callback sees the frames before the overlay counts the frame.
  EXPECT_EQ(updates, (std::vector<Call>{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}}));

  // Step 0 completes by a touch and by its frame in the same frame: posted twice, it moves on once.
  const TeachManager::StepToken first = runner().currentStep();
  runner().postCompleteStep(first);
  runner().postCompleteStep(first);
  running.app.step();
  EXPECT_EQ(runner().getStepIndex(), 1);
  EXPECT_EQ(overlay->stepFrames, 0);
  runner().completeStep(first);
  EXPECT_EQ(runner().getStepIndex(), 1);
  EXPECT_EQ(enters.back(), (Call{1, 0, 1, 0}));

  // Step 1 completes; the last step's completion ends the tutorial at once, the overlay leaves on the
  // next turn, then the end callback runs, once, whatever comes late.
  runner().completeStep(runner().currentStep());
  const TeachManager::StepToken last = runner().currentStep();
  runner().postCompleteStep(last);
  runner().completeStep(last);
  EXPECT_FALSE(runner().isTeachRunning());
  EXPECT_EQ(runner().getTeachIndex(), -1);
  EXPECT_EQ(runner().getLayer(), nullptr);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(overlay->parent(), running.scene.get());
  runner().postCompleteStep(last);
  running.app.step(2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(overlayGoneAtEnd);
  runner().runNextTeachData();
  runner().setTeachEnd();
  running.app.step(2);
  EXPECT_EQ(ends, 1);

  // A new run starts at step 0; a token of the earlier run names nothing in it.
  ASSERT_TRUE(runner().runTeachByIndex(0));
  runner().completeStep(first);
  EXPECT_EQ(runner().getStepIndex(), 0);
}

TEST_F(TeachManagerTest, RefusesWhatCannotStartAndAbortsWithoutTheEndCallback) {
  engine::LogCapture log;
  EXPECT_FALSE(runner().runTeachByIndex(-1));
  EXPECT_FALSE(runner().runTeachByIndex(3));
  ASSERT_TRUE(runner().runTeachByIndex(0));
  overlay = engine::RefPtr<UITeachLayerBase>(runner().getLayer());
  EXPECT_FALSE(runner().runTeachByIndex(0));
  EXPECT_TRUE(log.contains("tutorial 0 asked to start while tutorial 0 runs; refused"));
  EXPECT_EQ(runner().getLayer(), overlay.get());
  EXPECT_EQ(running.scene->children().size(), 1u);

  const TeachManager::StepToken token = runner().currentStep();
  runner().abortTeach();
  EXPECT_FALSE(runner().isTeachRunning());
  EXPECT_EQ(overlay->parent(), nullptr);
  runner().completeStep(token);
  running.app.step(2);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(enters.size(), 1u);

  // A layer the UI gives takes the overlay.
  engine::RefPtr<engine::Node> teachLayer = running.addNode(0, 0);
  runner().setTeachLayerFinder([&] { return teachLayer.get(); });
  ASSERT_TRUE(runner().runTeachByIndex(0));
  EXPECT_EQ(runner().getLayer()->parent(), teachLayer.get());
}

TEST_F(TeachManagerTest, AStepOfASourceTypeWithoutCallbacksIsLoggedAndSkippedAndAnEmptyTutorialEnds) {
  engine::LogCapture log;
  ASSERT_TRUE(runner().runTeachByIndex(1));
  EXPECT_TRUE(log.contains("tutorial 1 step 0 is of source type 2, which has no callbacks; skipped"));
  overlay = engine::RefPtr<UITeachLayerBase>(runner().getLayer());
  engine::InputEvent event;
  EXPECT_FALSE(runner().doTouchBegan(overlay.get(), engine::Touch{}, event));  // nobody claims its touches
  EXPECT_TRUE(runner().isTeachRunning());
  running.app.step(2);
  EXPECT_FALSE(runner().isTeachRunning());
  EXPECT_EQ(ends, 1);

  // A tutorial without steps ends as well, without a word.
  log.clear();
  ASSERT_TRUE(runner().runTeachByIndex(2));
  running.app.step(2);
  EXPECT_FALSE(runner().isTeachRunning());
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

TEST_F(TeachManagerTest, AStepEnteredFromAnUpdateFirstCountsOneFrame) {
  // Type 1's update completes its step at once, from inside the overlay's update.
  TeachSourceTypeCallBackData completing;
  completing.onUpdateCallBack_ = [this](UITeachLayerBase* layer, int teach, int step, float) {
    updates.push_back({1, teach, step, layer->stepFrames});
    runner().completeStep(runner().currentStep());
  };
  runner().registerTeachSourceTypeCallBack(1, std::move(completing));
  ASSERT_TRUE(runner().runTeachByIndex(0));
  runner().completeStep(runner().currentStep());
  running.app.step(2);
  EXPECT_EQ(updates, (std::vector<Call>{{1, 0, 1, 0}, {0, 0, 2, 1}}));
}

TEST_F(TeachManagerTest, TheOverlaySwallowsWhatItClaimsUnlessTheStepLetsTheTouchThrough) {
  // A control below the overlay that claims every touch.
  std::vector<engine::TouchPhase> below;
  engine::RefPtr<engine::Node> control = running.addNode(0, 0);
  auto handler = engine::TouchOneByOneHandler::create();
  handler->onBegan = [&](const engine::Touch&, engine::InputEvent&) {
    below.push_back(engine::TouchPhase::Began);
    return true;
  };
  handler->onEnded = [&](const engine::Touch&, engine::InputEvent&) { below.push_back(engine::TouchPhase::Ended); };
  engine::InputRouter::shared().add(control.get(), handler);

  // Type 0 lets touches on the right half of the screen through, in its touch began.
  std::vector<engine::Vec2> seen;
  TeachSourceTypeCallBackData set;
  set.onTouchBeganCallBack_ = [&](UITeachLayerBase* layer, const engine::Touch& touch, engine::InputEvent&, int, int) {
    seen.push_back(touch.view);
    layer->setSwallowTouches(touch.view.x < 427);
    return true;
  };
  runner().registerTeachSourceTypeCallBack(0, std::move(set));
  ASSERT_TRUE(runner().runTeachByIndex(0));
  engine::InputRouter& router = engine::InputRouter::shared();
  router.inject(engine::TouchPhase::Began, 1, {100, 50});
  router.inject(engine::TouchPhase::Ended, 1, {100, 50});
  EXPECT_TRUE(below.empty());
  router.inject(engine::TouchPhase::Began, 2, {600, 50});
  router.inject(engine::TouchPhase::Ended, 2, {600, 50});
  EXPECT_EQ(below, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Ended}));
  // The step sees the view's coordinates: design units from the top left.
  EXPECT_EQ(seen, (std::vector<engine::Vec2>{{100, 50}, {600, 50}}));

  // Once the tutorial has ended, its overlay (still on screen until the next turn) claims nothing.
  runner().setTeachEnd();
  router.inject(engine::TouchPhase::Began, 3, {100, 50});
  EXPECT_EQ(below.size(), 3u);
}

}  // namespace
