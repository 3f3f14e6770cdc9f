/*
 * Walks the slots in draw order, fetches the world vertices of each and appends them, transformed
 * and coloured, to a list of batches. batchFor decides whether a slot joins the last batch or
 * opens the next one. The batches are reused between builds, so only the first batchCount() of
 * them belong to the current pose, and the next build overwrites them.
 */
#include "engine/skeleton/SkeletonBatcher.h"

#include <algorithm>

#include "engine/skeleton/SkeletonVertices.h"

namespace engine::skeleton {

namespace {

// Indices are 16-bit.
constexpr size_t kMaxBatchVertices = 65535;

// Rounds to the nearest step, so 0.5 becomes 128. The clamp comes first because tints may exceed 1
// and a float out of a byte's range has no defined conversion.
uint8_t toByte(float channel) {
  return uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

BlendFunc blendFuncOf(BlendMode mode, BlendFunc normal) {
  switch (mode) {
    case BlendMode::Additive:
      return {BlendFunc::kOne, BlendFunc::kOne};
    case BlendMode::Multiply:
      // A fully transparent source is all zeros when premultiplied, so this pair then leaves the
      // destination as it was.
      return {BlendFunc::kDstColor, BlendFunc::kOneMinusSrcAlpha};
    case BlendMode::Screen:
      // Source plus destination times (1 - source): 0.5 over 0.5 gives 0.75.
      return {BlendFunc::kOne, BlendFunc::kOneMinusSrcColor};
    case BlendMode::Normal:
      break;
  }
  return normal;
}

// Only the last batch is considered, because joining an earlier one would change the draw order:
// pages 0, 1, 0 make three batches. The reference holds until the next call, which may grow the
// vector.
SkeletonBatch& SkeletonBatcher::batchFor(int page, BlendMode blend, size_t vertices) {
  if (used_ > 0) {
    SkeletonBatch& last = batches_[used_ - 1];
    if (last.page == page && last.blend == blend && last.command.vertices.size() + vertices <= kMaxBatchVertices) {
      return last;
    }
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  SkeletonBatch& batch = batches_[used_++];
  batch.page = page;
  batch.blend = blend;
  batch.command.vertices.clear();
  batch.command.indices.clear();
  return batch;
}

size_t SkeletonBatcher::build(const Skeleton& skeleton, const Mat4& transform, Color4F tint) {
  used_ = 0;
  // Only the flat part of the transform moves a point of the z = 0 plane.
  const float ta = transform.m[0], tb = transform.m[4], tx = transform.m[12];
  // The translation sits in elements 12 and 13, and the factors for x and y lie four elements
  // apart.
  const float tc = transform.m[1], td = transform.m[5], ty = transform.m[13];
  const Color4F& body = skeleton.color;
  for (int index : skeleton.drawOrder()) {
    const Slot& slot = skeleton.slots()[size_t(index)];
    const size_t floats = drawnWorldVertices(skeleton, slot, scratch_);
    if (floats == 0) continue;
    // This relies on a non-zero vertex count meaning that the slot shows a region or a mesh.
    const Attachment& attachment = *slot.attachment();
    const bool region = attachment.type() == AttachmentType::Region;
    const auto* quad = region ? static_cast<const RegionAttachment*>(&attachment) : nullptr;
    const auto* mesh = region ? nullptr : static_cast<const MeshAttachment*>(&attachment);
    const AtlasRegion* atlasRegion = region ? quad->region : mesh->region;
    const Color4F& own = region ? quad->color : mesh->color;
    const float a = tint.a * body.a * slot.color.a * own.a;
    if (!atlasRegion || a <= 0) continue;
    // Premultiplied, as every texture is.
    const Color4B color(toByte(tint.r * body.r * slot.color.r * own.r * a),
                        toByte(tint.g * body.g * slot.color.g * own.g * a),
                        toByte(tint.b * body.b * slot.color.b * own.b * a), toByte(a));
    const size_t vertexCount = floats / 2;
    // Such a mesh would not fit even an empty batch.
    if (vertexCount > kMaxBatchVertices) continue;
    SkeletonBatch& batch = batchFor(atlasRegion->page, slot.data().blend, vertexCount);
    std::vector<Vertex>& vertices = batch.command.vertices;
    const size_t base = vertices.size();
    vertices.resize(base + vertexCount);
    Vertex* out = vertices.data() + base;
    const float* uvs = region ? quad->uvs : mesh->uvs.data();
    const float* points = scratch_.data();
    for (size_t v = 0; v < vertexCount; ++v) {
      const float x = points[v * 2], y = points[v * 2 + 1];
      out[v] = {{ta * x + tb * y + tx, tc * x + td * y + ty}, {uvs[v * 2], uvs[v * 2 + 1]}, color};
    }
    std::vector<uint16_t>& indices = batch.command.indices;
    // batchFor kept base + vertexCount within 65535, so neither this cast nor the sums below can
    // wrap.
    const auto first = uint16_t(base);
    if (region) {
      // Two triangles share the diagonal from corner 0 to corner 2; with a base of 8 they are 8,
      // 9, 10 and 10, 11, 8.
      for (uint16_t i : {0, 1, 2, 2, 3, 0}) indices.push_back(uint16_t(first + i));
    } else {
      for (uint16_t i : mesh->triangles) indices.push_back(uint16_t(first + i));
    }
  }
  return used_;
}

}  // namespace engine::skeleton
