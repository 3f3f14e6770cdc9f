// The timelines of a slot: which attachment it shows (by key, none for an empty key), its colour
// (absolute: all four channels, the colour without alpha, or alpha alone), and the deform offsets added
// to a mesh's vertices. Before the first key the slot shows its setup state.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/CurveTimeline.h"

namespace engine::skeleton {

class VertexAttachment;

class AttachmentTimeline : public Timeline {
 public:
  AttachmentTimeline(size_t frameCount, int slotIndex);

  void setFrame(size_t frame, float time, std::string attachmentKey);
  size_t frameCount() const { return times_.size(); }
  int slotIndex() const { return slotIndex_; }

  int type() const override { return TimelineAttachment; }
  float lastKeyTime() const override { return times_.empty() ? 0 : times_.back(); }
  void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

 private:
  int slotIndex_;
  std::vector<float> times_;
  std::vector<std::string> keys_;
};

class ColorTimeline : public CurveTimeline {
 public:
  // `type` is TimelineColor (r, g, b, a), TimelineRgb (r, g, b) or TimelineAlpha (a); values 0..1.
  ColorTimeline(TimelineType type, size_t frameCount, int slotIndex);

  static size_t channelsOf(TimelineType type);

  int slotIndex() const { return slotIndex_; }
  int type() const override { return type_; }
  void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

 private:
  TimelineType type_;
  int slotIndex_;
};

class DeformTimeline : public CurveTimeline {
 public:
  // Keys for the vertices of `attachment` (or of linked meshes that take its deform keys) in the slot.
  DeformTimeline(size_t frameCount, int slotIndex, const VertexAttachment& attachment);

  // `offsets` holds the attachment's deformLength() floats.
  void setFrame(size_t frame, float time, std::vector<float> offsets);
  const VertexAttachment& attachment() const { return *attachment_; }

  int type() const override { return TimelineDeform; }
  void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events) const override;

 private:
  int slotIndex_;
  const VertexAttachment* attachment_;
  std::vector<std::vector<float>> offsets_;
};

}  // namespace engine::skeleton
