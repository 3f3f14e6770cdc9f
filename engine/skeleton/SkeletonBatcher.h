// Turns a skeleton's current pose into triangles: its slots back to front, each region a quad and each
// mesh its triangles, placed through a transform into design space and tinted (premultiplied) by the
// caller's colour, the skeleton's, the slot's and the attachment's. Consecutive slots on the same atlas
// page with the same blend mode share one batch, so a skeleton on one page draws as one command.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

struct SkeletonBatch {
  int page = 0;
  BlendMode blend = BlendMode::Normal;
  // Vertices and indices; the texture, blend and clipping are the drawer's to fill in.
  DrawCommand command;
};

class SkeletonBatcher {
 public:
  // Builds the batches of the pose and answers how many there are (the first ones of batches()). The
  // batches' buffers are kept from one build to the next.
  size_t build(const Skeleton& skeleton, const Mat4& transform, Color4F tint);
  std::vector<SkeletonBatch>& batches() { return batches_; }
  const std::vector<SkeletonBatch>& batches() const { return batches_; }
  size_t batchCount() const { return used_; }

 private:
  SkeletonBatch& batchFor(int page, BlendMode blend, size_t vertices);

  std::vector<SkeletonBatch> batches_;
  size_t used_ = 0;
  std::vector<float> scratch_;
};

// The blend function a slot's blend mode draws with on premultiplied textures; `normal` stands for the
// normal mode (premultiplied alpha, or the drawer's own choice).
BlendFunc blendFuncOf(BlendMode mode, BlendFunc normal = BlendFunc::premultiplied());

}  // namespace engine::skeleton
