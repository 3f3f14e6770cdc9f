/*
 * Drives one slot per timeline from keyed values: an attachment switches at its key without
 * blending, while colours and deform offsets move between keys. Each apply finds the slot by
 * index, leaves it alone while its bone is inactive, then takes the last key at or before the
 * time, or the setup state ahead of the first key. Deform offsets only reach the attachment shown
 * at that moment, so an attachment switch must be applied before the deform keys that belong to
 * it.
 */
#include "engine/skeleton/SlotTimelines.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

AttachmentTimeline::AttachmentTimeline(size_t frameCount, int slotIndex)
    : slotIndex_(slotIndex), times_(frameCount, 0.0f), keys_(frameCount) {}

void AttachmentTimeline::setFrame(size_t frame, float time, std::string attachmentKey) {
  times_[frame] = time;
  keys_[frame] = std::move(attachmentKey);
}

void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
  Slot& slot = skeleton.slots()[size_t(slotIndex_)];
  if (!slot.bone->active) return;
  const int frame = keyFrameAt(times_, time);
  // With keys at 0.5 and 1.0, time 0.7 picks key 0, while time 0.2 gives frame -1 and so the setup
  // name.
  const std::string& key = frame < 0 ? slot.data().attachmentName : keys_[size_t(frame)];
  slot.setAttachment(key.empty() ? nullptr : skeleton.getAttachment(slotIndex_, key));
}

ColorTimeline::ColorTimeline(TimelineType type, size_t frameCount, int slotIndex)
    : CurveTimeline(frameCount, channelsOf(type)), type_(type), slotIndex_(slotIndex) {}

size_t ColorTimeline::channelsOf(TimelineType type) {
  // Static because the constructor needs the count for its base class, before type_ is set.
  return type == TimelineColor ? 4 : type == TimelineRgb ? 3 : 1;
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
  Slot& slot = skeleton.slots()[size_t(slotIndex_)];
  if (!slot.bone->active) return;
  const int frame = frameAt(time);
  const Color4F& setup = slot.data().color;
  const auto channel = [&](size_t index, float setupValue) {
    // The clamp keeps a value that overshoots between keys inside the colour range: 1.08 becomes
    // 1.
    return frame < 0 ? setupValue : std::clamp(valueAt(frame, index, time), 0.0f, 1.0f);
  };
  if (type_ == TimelineAlpha) {
    slot.color.a = channel(0, setup.a);
    return;
  }
  slot.color.r = channel(0, setup.r);
  slot.color.g = channel(1, setup.g);
  slot.color.b = channel(2, setup.b);
  // An RGB timeline leaves alpha as it was, so a separate alpha timeline can drive it.
  if (type_ == TimelineColor) slot.color.a = channel(3, setup.a);
}

DeformTimeline::DeformTimeline(size_t frameCount, int slotIndex, const VertexAttachment& attachment)
    : CurveTimeline(frameCount, 1), slotIndex_(slotIndex), attachment_(&attachment), offsets_(frameCount) {}

void DeformTimeline::setFrame(size_t frame, float time, std::vector<float> offsets) {
  const float none = 0;
  // The base class keeps the key's time with a dummy channel value; the real offsets live in
  // offsets_.
  CurveTimeline::setFrame(frame, time, &none);
  offsets_[frame] = std::move(offsets);
}

void DeformTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*) const {
  Slot& slot = skeleton.slots()[size_t(slotIndex_)];
  if (!slot.bone->active) return;
  // Only the attachment these keys were made for (or one that takes its keys) is moved.
  const Attachment* shown = slot.attachment();
  if (!shown || shown->type() == AttachmentType::Region) return;
  if (static_cast<const VertexAttachment*>(shown)->deformAttachment != attachment_) return;
  const int frame = frameAt(time);
  if (frame < 0) {
    slot.deform.clear();
    return;
  }
  const std::vector<float>& from = offsets_[size_t(frame)];
  slot.deform.resize(from.size());
  if (size_t(frame) + 1 >= frameCount()) {
    std::copy(from.begin(), from.end(), slot.deform.begin());
    return;
  }
  const std::vector<float>& to = offsets_[size_t(frame) + 1];
  const float percent = percentAt(frame, time);
  // From 2 to 6 at 0.25 gives 3. Both keys need equally many offsets, since `to` is indexed by the
  // length of `from`.
  for (size_t i = 0; i < from.size(); ++i) slot.deform[i] = from[i] + (to[i] - from[i]) * percent;
}

}  // namespace engine::skeleton
