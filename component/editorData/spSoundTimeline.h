// The sound timeline of a skeletal animation (timeline type 101): frame times in seconds, ascending, and
// a sound table id per frame. Applied with the track's previous and new time at every step, it plays
// the sound of the latest frame the step passed, at most one per step. It moves no bone or slot.
//
// A frame fires when previous <= frame time < new time, so a step that ends exactly on a frame leaves
// it to the next step, which then fires it: every frame fires exactly once per pass. The first step
// after a start passes a previous time of -1, so a frame at 0 fires on the first play too.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace kx {

class spSoundTimeline : public engine::skeleton::Timeline {
 public:
  static constexpr int kType = 0x65;

  struct Frame {
    float time = 0;
    int32_t soundId = 0;
  };
  // The frames are put in time order (frames of equal time keep their order).
  explicit spSoundTimeline(std::vector<Frame> frames);

  const std::vector<Frame>& frames() const { return frames_; }
  // The frame a step from `lastTime` to `time` plays, or -1 for none.
  int frameToPlay(float lastTime, float time) const;

  int type() const override { return kType; }
  float lastKeyTime() const override { return 0; }
  void apply(engine::skeleton::Skeleton& skeleton, float lastTime, float time,
             std::vector<const engine::skeleton::Event*>* events) const override;

 private:
  std::vector<Frame> frames_;
  std::vector<float> times_;
};

}  // namespace kx
