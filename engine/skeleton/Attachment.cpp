/*
 * Turns attachments into positions in skeleton space and texture coordinates in the atlas page.
 * The work has two stages: update() and updateUVs() derive what depends only on the attachment and
 * its atlas region, so they must run again when either changes, and the computeWorldVertices()
 * methods then apply the current bone matrices and write into the caller's buffer. A region quad
 * reads the corners cached by update(), while vertex attachments go through one shared path with
 * an unweighted and a weighted layout.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

void RegionAttachment::update() {
  if (!region) return;
  // The quad covers the packed part of the picture: its stripped border moves the corners inward.
  const float originalW = region->originalWidth > 0 ? float(region->originalWidth) : 1.0f;
  const float originalH = region->originalHeight > 0 ? float(region->originalHeight) : 1.0f;
  // Attachment units per picture pixel. With width 200, originalWidth 100, offsetX 10, a packed
  // width of 60 and scaleX 1, the scale is 2, left is -100 + 20 = -80 and right is -80 + 120 = 40.
  const float regionScaleX = width / originalW * scaleX;
  const float regionScaleY = height / originalH * scaleY;
  const float left = -width / 2 * scaleX + float(region->offsetX) * regionScaleX;
  const float bottom = -height / 2 * scaleY + float(region->offsetY) * regionScaleY;
  const float right = left + float(region->width) * regionScaleX;
  const float top = bottom + float(region->height) * regionScaleY;
  const float cosine = std::cos(rotation * kDegreesToRadians), sine = std::sin(rotation * kDegreesToRadians);
  const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
  for (int i = 0; i < 8; i += 2) {
    offsets[i] = x + corners[i] * cosine - corners[i + 1] * sine;
    offsets[i + 1] = y + corners[i] * sine + corners[i + 1] * cosine;
  }
  const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
  if (region->degrees == 90) {
    // Stored turned counter-clockwise: the picture's left edge lies along the page region's bottom.
    const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
    std::copy(turned, turned + 8, uvs);
  } else {
    const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
    std::copy(upright, upright + 8, uvs);
  }
}

// Needs bone's world transform and update()'s corners to be current; `out` must have room for 3 *
// stride + 2 floats.
void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, size_t stride) const {
  for (int i = 0; i < 4; ++i) {
    const float lx = offsets[i * 2], ly = offsets[i * 2 + 1];
    out[size_t(i) * stride] = bone.a * lx + bone.b * ly + bone.worldX;
    out[size_t(i) * stride + 1] = bone.c * lx + bone.d * ly + bone.worldY;
  }
}

void VertexAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, int start, int count,
                                            float* out, size_t offset, size_t stride) const {
  const std::vector<float>& deform = slot.deform;
  // Offsets made for another attachment's vertices (of another length) are not applied.
  const bool deformed = !deform.empty() && deform.size() == deformLength();
  const int end = start + count;
  if (!weighted()) {
    const Bone& bone = *slot.bone;
    for (int v = start; v < end; v += 2, offset += stride) {
      float vx = vertices[size_t(v)], vy = vertices[size_t(v) + 1];
      if (deformed) {
        vx += deform[size_t(v)];
        vy += deform[size_t(v) + 1];
      }
      out[offset] = bone.a * vx + bone.b * vy + bone.worldX;
      out[offset + 1] = bone.c * vx + bone.d * vy + bone.worldY;
    }
    return;
  }
  // Skip to the first wanted vertex: each one takes 1 + n entries of `bones` and n influences.
  size_t boneCursor = 0, influence = 0;
  // With bones {2, 0, 1, 1, 3} and start 2, one vertex is skipped: boneCursor ends at 3 and
  // influence at 2, so reading resumes at vertices[6] and deform[4].
  for (int v = 0; v < start; v += 2) {
    const int n = bones[boneCursor];
    boneCursor += size_t(n) + 1;
    influence += size_t(n);
  }
  const std::vector<Bone>& skeletonBones = skeleton.bones();
  for (int v = start; v < end; v += 2, offset += stride) {
    float wx = 0, wy = 0;
    const int n = bones[boneCursor++];
    for (int i = 0; i < n; ++i, ++boneCursor, ++influence) {
      const Bone& bone = skeletonBones[size_t(bones[boneCursor])];
      float vx = vertices[influence * 3], vy = vertices[influence * 3 + 1];
      const float weight = vertices[influence * 3 + 2];
      // Each influence has its own offset, added in that bone's space before the matrix and the
      // weight apply.
      if (deformed) {
        vx += deform[influence * 2];
        vy += deform[influence * 2 + 1];
      }
      wx += (bone.a * vx + bone.b * vy + bone.worldX) * weight;
      wy += (bone.c * vx + bone.d * vy + bone.worldY) * weight;
    }
    out[offset] = wx;
    out[offset + 1] = wy;
  }
}

void MeshAttachment::updateUVs() {
  // Resized ahead of the early returns, so uvs matches regionUVs in length even when no
  // coordinates can be computed.
  uvs.resize(regionUVs.size());
  if (!region) return;
  const AtlasRegion& r = *region;
  // Mesh uvs span the whole original picture; the packed part sits inside it, its top at `top`.
  const float originalW = float(r.originalWidth), originalH = float(r.originalHeight);
  // offsetY counts from the bottom while v runs downward, hence the subtraction. For
  // originalHeight 100, height 60 and offsetY 10, top is 30, and an upright mv of 0.3 lands
  // exactly on y.
  const float top = float(r.originalHeight - r.height - r.offsetY);
  const float pageW = float(r.pageWidth), pageH = float(r.pageHeight);
  if (pageW <= 0 || pageH <= 0) return;
  const float x = float(r.x), y = float(r.y);
  for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
    const float mu = regionUVs[i], mv = regionUVs[i + 1];
    if (r.degrees == 90) {
      uvs[i] = (x - top + mv * originalH) / pageW;
      uvs[i + 1] = (y + float(r.width) + float(r.offsetX) - mu * originalW) / pageH;
    } else {
      uvs[i] = (x - float(r.offsetX) + mu * originalW) / pageW;
      uvs[i + 1] = (y - top + mv * originalH) / pageH;
    }
  }
}

}  // namespace engine::skeleton
