// A slot of a skeleton instance: which attachment it shows on its bone now, in which colour, and the
// deform offsets a deform timeline gave that attachment's vertices (empty: none).
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : bone(&bone), color(data.color), darkColor(data.darkColor), data_(&data) {}

  const SlotData& data() const { return *data_; }

  Bone* bone;
  Color4F color;
  Color4F darkColor;
  std::vector<float> deform;

  const Attachment* attachment() const { return attachment_; }
  // A new attachment drops the deform offsets, unless both attachments take the same deform keys (a
  // linked mesh and its source).
  void setAttachment(const Attachment* attachment) {
    if (attachment == attachment_) return;
    if (!sharesDeform(attachment_, attachment)) deform.clear();
    attachment_ = attachment;
  }

 private:
  static const VertexAttachment* deformSource(const Attachment* attachment) {
    if (!attachment || attachment->type() == AttachmentType::Region) return nullptr;
    return static_cast<const VertexAttachment*>(attachment)->deformAttachment;
  }
  static bool sharesDeform(const Attachment* a, const Attachment* b) {
    const VertexAttachment* source = deformSource(a);
    return source && source == deformSource(b);
  }

  const SlotData* data_;
  const Attachment* attachment_ = nullptr;
};

}  // namespace engine::skeleton
