// An animation: named timelines over a duration (the time of its last key). Applying it at a time sets
// every property its timelines key; properties it does not key keep what they had.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

class Skeleton;
class SkeletonData;
class Skin;

class Animation {
 public:
  Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  const std::vector<std::unique_ptr<Timeline>>& timelines() const { return timelines_; }

  // Appends a timeline of a loader's own kind. It is applied with the others; it does not change the
  // duration, and the bounds of the animation leave it out (it must not change the pose).
  void addTimeline(std::unique_ptr<Timeline> timeline);

  // Applies every timeline. With `loop` and a duration, both times are taken modulo the duration first
  // (a lastTime below 0, the first application after a start, stays as it is).
  void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events) const;

  // The box around everything the animation shows over its whole duration with that skin, in skeleton
  // space at the setup position, found by sampling it 60 times a second; worked out once per skin. An
  // empty rectangle when it shows nothing.
  Rect bounds(const std::shared_ptr<const SkeletonData>& data, const Skin* skin) const;

 private:
  std::string name_;
  std::vector<std::unique_ptr<Timeline>> timelines_;
  size_t poseTimelines_;  // the timelines read with the animation; added ones follow
  float duration_;
  mutable std::vector<std::pair<const Skin*, Rect>> bounds_;
};

}  // namespace engine::skeleton
