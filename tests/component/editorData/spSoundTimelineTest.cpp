/*
 * Checks which sound frame a step of the track's time plays, and that frames are put into time
 * order on construction. Each case in the table builds a timeline of its own and asks it about one
 * step, so the cases do not depend on each other.
 */
#include "component/editorData/spSoundTimeline.h"

#include <gtest/gtest.h>

namespace {

using kx::spSoundTimeline;

// Which frame's sound a step from one track time to the next plays (the track's times as the runtime
// passes them: a loop's times are taken modulo its duration, so a wrap shows as time < last time).
TEST(spSoundTimeline, PlaysTheLatestFramePassedOncePerPass) {
  struct Case {
    std::vector<spSoundTimeline::Frame> frames;
    float lastTime, time;
    int frame;  // -1: nothing plays
    const char* why;
  };
  // A step covers its start time but not its end time, so two steps that meet at a frame play it
  // once. After a wrap it covers the rest of the loop and then the part from 0 up to the new time:
  // 0.95 to 0.2 passes 0.1 but not 0.9.
  const Case cases[] = {
      {{{0.5f, 7}}, 0.4f, 0.6f, 0, "a frame passed by the step"},
      {{{0.5f, 7}}, 0.6f, 0.7f, -1, "and not again while the track stays past it"},
      {{{0.2f, 1}, {0.3f, 2}}, 0.1f, 0.35f, 1, "two frames passed: only the later one"},
      {{{0.5f, 7}}, 0.4f, 0.5f, -1, "a step that ends exactly on the frame leaves it to the next step"},
      {{{0.5f, 7}}, 0.5f, 0.6f, 0, "which then plays it"},
      {{{0.9f, 7}}, 0.95f, 0.05f, -1, "a wrap from past the frame"},
      {{{0.9f, 7}}, 0.85f, 0.02f, 0, "a wrap from before the frame"},
      {{{0.9f, 7}}, 0.9f, 0.02f, 0, "a wrap from exactly the frame, which the step before left"},
      {{{0.0f, 7}}, -1.0f, 1.0f / 60, 0, "a frame at 0 on the first step after a start"},
      {{{0.0f, 7}}, 0.95f, 0.01f, 0, "and after each wrap"},
      {{{0.1f, 1}, {0.9f, 2}}, 0.95f, 0.2f, 0, "a wrap past the first frame"},
      {{{0.5f, 7}}, 0.1f, 0.3f, -1, "a step before the first frame"},
      {{{0.5f, 7}}, 0.6f, 0.6f, -1, "a step that does not move"},
      {{{0.5f, 7}}, 0.4f, 3.0f, 0, "a step past the end of an animation played once"},
      {{}, 0.0f, 1.0f, -1, "no frames"},
  };
  for (const Case& c : cases) {
    const spSoundTimeline timeline(c.frames);
    EXPECT_EQ(timeline.frameToPlay(c.lastTime, c.time), c.frame) << c.why;
  }
}

TEST(spSoundTimeline, FramesOutOfOrderAreSortedKeepingTheOrderOfEqualTimes) {
  const spSoundTimeline timeline({{0.9f, 1}, {0.1f, 2}, {0.5f, 3}, {0.1f, 4}});
  std::vector<int> ids;
  for (const spSoundTimeline::Frame& frame : timeline.frames()) ids.push_back(frame.soundId);
  EXPECT_EQ(ids, (std::vector<int>{2, 4, 3, 1}));
  // The answer is a position in the sorted list, not a sound id: position 2 is the frame at 0.5,
  // which plays sound 3.
  EXPECT_EQ(timeline.frameToPlay(0.4f, 0.6f), 2);
  EXPECT_EQ(timeline.type(), 101);
}

}  // namespace
