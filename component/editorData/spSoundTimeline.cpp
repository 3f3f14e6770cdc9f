#include "component/editorData/spSoundTimeline.h"

#include <algorithm>

#include "component/editorData/SoundManager.h"

namespace kx {

namespace {

// Where a wrapped step counts as having gone: past every frame, so the rest of the loop is searched.
constexpr float kPastEveryFrame = 2147483648.0f;

}  // namespace

spSoundTimeline::spSoundTimeline(std::vector<Frame> frames) : frames_(std::move(frames)) {
  std::stable_sort(frames_.begin(), frames_.end(), [](const Frame& a, const Frame& b) { return a.time < b.time; });
  times_.reserve(frames_.size());
  for (const Frame& frame : frames_) times_.push_back(frame.time);
}

int spSoundTimeline::frameToPlay(float lastTime, float time) const {
  if (times_.empty()) return -1;
  if (times_.front() > time) {
    // Before the first frame: nothing, unless the track wrapped, when the frames after lastTime are
    // still to be passed.
    if (time >= lastTime) return -1;
    time = kPastEveryFrame;
  }
  // A wrap that lands after the first frame starts the search over from the loop's start.
  if (time < lastTime) lastTime = -1;
  const int frame = time >= times_.back() ? int(times_.size()) - 1 : engine::skeleton::keyFrameAt(times_, time);
  const float at = times_[size_t(frame)];
  return lastTime <= at && at < time ? frame : -1;
}

void spSoundTimeline::apply(engine::skeleton::Skeleton&, float lastTime, float time,
                            std::vector<const engine::skeleton::Event*>*) const {
  const int frame = frameToPlay(lastTime, time);
  if (frame >= 0) SoundManager::getInstance().playSound(frames_[size_t(frame)].soundId, false, false);
}

}  // namespace kx
