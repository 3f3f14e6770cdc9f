/*
 * Picks the vertex computation by attachment type and writes x, y pairs into a buffer the caller
 * can reuse between slots.
 */
#include "engine/skeleton/SkeletonVertices.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

size_t drawnWorldVertices(const Skeleton& skeleton, const Slot& slot, std::vector<float>& out) {
  const Attachment* attachment = slot.attachment();
  if (!attachment || !slot.bone->active) return 0;
  if (attachment->type() == AttachmentType::Region) {
    // The buffer grows but never shrinks, so floats from an earlier, larger slot may remain past
    // the returned count; read only that many. A region has four corners, hence 8.
    if (out.size() < 8) out.resize(8);
    static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(*slot.bone, out.data(), 2);
    return 8;
  }
  if (attachment->type() != AttachmentType::Mesh) return 0;
  const auto& mesh = *static_cast<const MeshAttachment*>(attachment);
  const size_t floats = size_t(mesh.worldVerticesLength);
  if (out.size() < floats) out.resize(floats);
  mesh.computeWorldVertices(skeleton, slot, 0, int(floats), out.data(), 0, 2);
  return floats;
}

}  // namespace engine::skeleton
