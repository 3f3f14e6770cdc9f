/*
 * Poses one bone at a given time by writing its local transform fields. The key lookup and
 * interpolation come from CurveTimeline; this class combines the result with the setup pose.
 * Fields are overwritten, not accumulated, so the outcome does not depend on their previous
 * values, and world transforms must be computed afterwards to show the change.
 */
#include "engine/skeleton/BoneTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

// The base is built before type_, so the channel count comes from the argument.
BoneTimeline::BoneTimeline(TimelineType type, size_t frameCount, int boneIndex)
    : CurveTimeline(frameCount, channelsOf(type)), type_(type), boneIndex_(boneIndex) {}

size_t BoneTimeline::channelsOf(TimelineType type) {
  return type == TimelineTranslate || type == TimelineScale || type == TimelineShear ? 2 : 1;
}

void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
  Bone& bone = skeleton.bones()[size_t(boneIndex_)];
  if (!bone.active) return;
  const BoneData& setup = bone.data();
  const int frame = frameAt(time);
  // Before the first key: the setup value (first channel x, second y).
  const auto value = [&](size_t channel, float setupValue, bool multiply) {
    // valueAt() needs a valid key, so a negative frame must stop here. With a setup value of 2 and
    // a key of 1.5, multiplying gives 3 and adding gives 3.5.
    if (frame < 0) return setupValue;
    const float v = valueAt(frame, channel, time);
    return multiply ? setupValue * v : setupValue + v;
  };
  switch (type_) {
    case TimelineRotate:
      bone.rotation = value(0, setup.rotation, false);
      break;
    case TimelineTranslate:
      bone.x = value(0, setup.x, false);
      bone.y = value(1, setup.y, false);
      break;
    case TimelineTranslateX:
      bone.x = value(0, setup.x, false);
      break;
    // One-axis kinds store a single channel, so even y is read from channel 0.
    case TimelineTranslateY:
      bone.y = value(0, setup.y, false);
      break;
    case TimelineScale:
      bone.scaleX = value(0, setup.scaleX, true);
      bone.scaleY = value(1, setup.scaleY, true);
      break;
    case TimelineScaleX:
      bone.scaleX = value(0, setup.scaleX, true);
      break;
    case TimelineScaleY:
      bone.scaleY = value(0, setup.scaleY, true);
      break;
    case TimelineShear:
      bone.shearX = value(0, setup.shearX, false);
      bone.shearY = value(1, setup.shearY, false);
      break;
    case TimelineShearX:
      bone.shearX = value(0, setup.shearX, false);
      break;
    case TimelineShearY:
      bone.shearY = value(0, setup.shearY, false);
      break;
    default:
      break;
  }
}

}  // namespace engine::skeleton
