// The timelines of a bone's local transform: rotate, translate, scale and shear, on both axes or one.
// Their values are relative to the setup pose: rotation, translation and shear are added to it, scale
// multiplies it. Before the first key the bone shows its setup value.
#pragma once

#include "engine/skeleton/CurveTimeline.h"

namespace engine::skeleton {

class BoneTimeline : public CurveTimeline {
 public:
  // `type` is one of TimelineRotate .. TimelineShearY; the two-axis kinds have two channels (x, y).
  BoneTimeline(TimelineType type, size_t frameCount, int boneIndex);

  static size_t channelsOf(TimelineType type);

  int boneIndex() const { return boneIndex_; }
  int type() const override { return type_; }
  void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

 private:
  TimelineType type_;
  int boneIndex_;
};

}  // namespace engine::skeleton
