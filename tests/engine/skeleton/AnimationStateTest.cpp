/*
 * Plays the fixture body's "idle" and "jump" animations through an AnimationState and checks which
 * listener calls arrive, in what order, and which times reach the timelines. SetUp loads the data,
 * builds the skeleton and installs a listener that turns each call into a string in heard_. A test
 * sets an animation, advances it with step, then compares heard_ or the times a timeline wrote
 * down.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

namespace {

using namespace engine::skeleton;

// A loader's own timeline: it writes down the times it is applied with.
class TimesTimeline : public Timeline {
 public:
  // Keeps a reference, so the vector must still exist whenever the timeline is applied. The
  // animation owns the timeline and outlives a test's local vector, so nothing may step it after
  // the test body ends.
  explicit TimesTimeline(std::vector<std::pair<float, float>>& seen) : seen_(seen) {}
  void apply(Skeleton&, float lastTime, float time, std::vector<const Event*>*) const override {
    seen_.emplace_back(lastTime, time);
  }
  int type() const override { return TimelineFirstCustom; }
  float lastKeyTime() const override { return 0; }

 private:
  std::vector<std::pair<float, float>>& seen_;
};

class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loaded_ = skeleton_test::load(skeleton_test::kBodyJson);
    ASSERT_TRUE(loaded_.data);
    skeleton_ = std::make_unique<Skeleton>(loaded_.data);
    state_.setListener([this](EventType type, TrackEntry& entry, const Event* event) {
      heard_.push_back(entry.animation().name() + " " + name(type) + (event ? " " + event->data->name : ""));
    });
  }
  static std::string name(EventType type) {
    switch (type) {
      case EventType::Start:
        return "start";
      case EventType::Interrupt:
        return "interrupt";
      case EventType::End:
        return "end";
      case EventType::Complete:
        return "complete";
      case EventType::Event:
        return "event";
    }
    return "?";
  }
  // Updates before applying, so the pose and the fired events belong to the new time. A step of 0
  // still applies, which is how the tests reach the very first frame.
  void step(float dt) {
    state_.update(dt);
    state_.apply(*skeleton_);
  }

  skeleton_test::Loaded loaded_;
  std::unique_ptr<Skeleton> skeleton_;
  AnimationState state_;
  std::vector<std::string> heard_;
};

TEST_F(AnimationStateTest, LoopCompletesOncePerLoopAndFiresEachEventOncePerLoop) {
  TrackEntry* entry = state_.setAnimation(0, *loaded_.data, "idle", true);
  ASSERT_TRUE(entry);
  // An update that ends exactly on the event's time fires it; the next one does not fire it again.
  for (float dt : {0.0f, 0.5f, 0.25f, 0.5f, 0.25f, 0.5f}) step(dt);
  // The steps add up to 0, 0.5, 0.75, 1.25, 1.5 and 2.0. The event at 0.5 is heard at 0.5 and 1.5,
  // completion at 1.25 and 2.0, and the step to 0.75 adds nothing.
  EXPECT_EQ(heard_, (std::vector<std::string>{"idle start", "idle event step", "idle complete", "idle event step",
                                              "idle complete"}));
  EXPECT_EQ(entry->completeCount(), 2);
  EXPECT_FLOAT_EQ(entry->trackTime(), 2.0f);
  EXPECT_FLOAT_EQ(entry->animationTime(), 0.0f);
  EXPECT_NEAR(skeleton_->bones()[1].rotation, 90, 1e-4);
}

TEST_F(AnimationStateTest, OnceCompletesAtItsEndAndHoldsTheLastFrame) {
  TrackEntry* entry = state_.setAnimation(0, *loaded_.data, "jump", false);
  ASSERT_TRUE(entry);
  for (int i = 0; i < 10; ++i) step(0.1f);
  EXPECT_EQ(heard_, (std::vector<std::string>{"jump start", "jump complete"}));
  // Ten steps reach about 1.0, well past the last key at 0.6. The time stays at that key, and the
  // entry stays on the track, so no "end" is heard.
  EXPECT_FLOAT_EQ(entry->animationTime(), 0.6f);
  EXPECT_FALSE(skeleton_->slots()[1].attachment());  // the last key's state is held
}

TEST_F(AnimationStateTest, AListenerMayStartTheNextAnimationWhenOneCompletes) {
  state_.setListener([this](EventType type, TrackEntry& entry, const Event*) {
    // Recorded before setAnimation is called below, so "jump complete" stands ahead of the calls
    // that the replacement causes.
    heard_.push_back(entry.animation().name() + " " + name(type));
    if (type == EventType::Complete && entry.animation().name() == "jump") {
      state_.setAnimation(0, *loaded_.data, "idle", true);
    }
  });
  state_.setAnimation(0, *loaded_.data, "jump", false);
  step(0.7f);
  EXPECT_EQ(heard_,
            (std::vector<std::string>{"jump start", "jump complete", "jump interrupt", "jump end", "idle start"}));
  EXPECT_EQ(state_.getCurrent(0)->animation().name(), "idle");
  // The 0.1 by which the step overshot the jump's 0.6 is not carried into the new animation.
  EXPECT_FLOAT_EQ(state_.getCurrent(0)->trackTime(), 0.0f);
}

TEST_F(AnimationStateTest, OnlyTrackZeroAndKnownAnimationsCanBeSet) {
  EXPECT_FALSE(state_.setAnimation(1, *loaded_.data, "idle", true));
  EXPECT_FALSE(state_.setAnimation(0, *loaded_.data, "fly", true));
  EXPECT_FALSE(state_.getCurrent(0));
  EXPECT_FALSE(state_.apply(*skeleton_));
  EXPECT_TRUE(heard_.empty());
}

TEST_F(AnimationStateTest, AddedTimelinesSeeLastTimeAndTimeModuloTheDurationWithMinusOneFirst) {
  std::vector<std::pair<float, float>> seen;
  Animation* idle = loaded_.data->findAnimation("idle");
  idle->addTimeline(std::make_unique<TimesTimeline>(seen));
  EXPECT_FLOAT_EQ(idle->duration(), 1.0f);  // an added timeline does not lengthen the animation
  state_.setAnimation(0, *idle, true);
  for (float dt : {0.0f, 0.4f, 0.5f, 0.3f, 0.8f}) step(dt);
  ASSERT_EQ(seen.size(), 5u);
  // The running times are 0, 0.4, 0.9, 1.2 and 2.0, taken modulo 1. A last time greater than the
  // time, as in 0.9 to 0.2, tells a timeline that the loop wrapped.
  const std::pair<float, float> expected[] = {{-1, 0}, {0, 0.4f}, {0.4f, 0.9f}, {0.9f, 0.2f}, {0.2f, 0.0f}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(seen[i].first, expected[i].first, 1e-5) << i;
    EXPECT_NEAR(seen[i].second, expected[i].second, 1e-5) << i;
  }
  // A restart begins at -1 again.
  state_.setAnimation(0, *idle, true);
  step(0.1f);
  EXPECT_FLOAT_EQ(seen.back().first, -1);
}

TEST_F(AnimationStateTest, EventAtTheStartFiresOnTheFirstApplyAndAfterEachWrap) {
  const std::string json = skeleton_test::replaced(skeleton_test::kBodyJson, R"({ "time": 0.5, "name": "step" })",
                                                   R"({ "time": 0, "name": "step" })");
  loaded_ = skeleton_test::load(json);
  ASSERT_TRUE(loaded_.data);
  // Built again because the skeleton from SetUp belongs to the data that was just replaced.
  skeleton_ = std::make_unique<Skeleton>(loaded_.data);
  state_.setAnimation(0, *loaded_.data, "idle", true);
  for (float dt : {0.0f, 0.5f, 0.6f, 0.5f}) step(dt);
  // The steps reach 0, 0.5, 1.1 and 1.6. The wrap at 1.1 gives the completion first and then the
  // event at 0 of the new loop; the steps to 0.5 and 1.6 are silent.
  EXPECT_EQ(heard_, (std::vector<std::string>{"idle start", "idle event step", "idle complete", "idle event step"}));
}

}  // namespace
