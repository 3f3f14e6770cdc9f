/*
 * Poses a skeleton from a list of timelines at a given time, and measures the space those poses
 * take up. Both run the timelines in list order, so a later one acts on what the earlier ones
 * left. The box is measured on a private skeleton and kept per skin pointer in a mutable cache,
 * which a const call can therefore extend.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {

constexpr float kBoundsSamplesPerSecond = 60;
constexpr int kMaxBoundsSamples = 1200;

}  // namespace

// poseTimelines_ takes the size after the move, which works because the class declares timelines_
// before it.
Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : name_(std::move(name)),
      timelines_(std::move(timelines)),
      poseTimelines_(timelines_.size()),
      duration_(duration) {}

void Animation::addTimeline(std::unique_ptr<Timeline> timeline) {
  if (timeline) timelines_.push_back(std::move(timeline));
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                      std::vector<const Event*>* events) const {
  if (loop && duration_ > 0) {
    time = std::fmod(time, duration_);
    if (lastTime > 0) lastTime = std::fmod(lastTime, duration_);
  }
  for (const std::unique_ptr<Timeline>& timeline : timelines_) timeline->apply(skeleton, lastTime, time, events);
}

Rect Animation::bounds(const std::shared_ptr<const SkeletonData>& data, const Skin* skin) const {
  for (const auto& [known, box] : bounds_) {
    if (known == skin) return box;
  }
  Skeleton sample(data);
  sample.setSkin(skin);
  std::vector<float> scratch;
  // 0.5 s gives 30 steps, so 31 poses with both ends; beyond 20 s the count stays at 1200 and the
  // steps grow longer.
  const int samples = std::clamp(int(std::ceil(duration_ * kBoundsSamplesPerSecond)), 0, kMaxBoundsSamples);
  bool any = false;
  Rect box;
  for (int i = 0; i <= samples; ++i) {
    const float time = samples > 0 ? duration_ * float(i) / float(samples) : 0.0f;
    sample.setToSetupPose();
    for (size_t t = 0; t < poseTimelines_; ++t) timelines_[t]->apply(sample, -1, time, nullptr);
    sample.updateWorldTransform();
    Rect pose;
    if (!sample.getBounds(pose, scratch)) continue;
    box = any ? box.unionWith(pose) : pose;
    any = true;
  }
  bounds_.emplace_back(skin, box);
  return box;
}

}  // namespace engine::skeleton
