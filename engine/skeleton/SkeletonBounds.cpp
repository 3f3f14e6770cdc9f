/*
 * Collects the outlines of the bounding boxes on active bones and tests points against them.
 * update() fills boxes_ and polygons_ in step, so the same index means the same box in both, and
 * containsPoint relies on that. The results describe the pose at the last update(), and the box
 * pointers are borrowed from the attachments.
 */
#include "engine/skeleton/SkeletonBounds.h"

#include <algorithm>
#include <limits>

namespace engine::skeleton {

void SkeletonBounds::update(const Skeleton& skeleton) {
  boxes_.clear();
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  size_t used = 0;
  for (int index : skeleton.drawOrder()) {
    const Slot& slot = skeleton.slots()[size_t(index)];
    const Attachment* attachment = slot.attachment();
    if (!attachment || attachment->type() != AttachmentType::BoundingBox || !slot.bone->active) continue;
    const auto& box = static_cast<const BoundingBoxAttachment&>(*attachment);
    if (used == polygons_.size()) polygons_.emplace_back();
    std::vector<float>& polygon = polygons_[used++];
    polygon.resize(size_t(box.worldVerticesLength));
    box.computeWorldVertices(skeleton, slot, 0, box.worldVerticesLength, polygon.data(), 0, 2);
    for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
      minX = std::min(minX, polygon[i]);
      maxX = std::max(maxX, polygon[i]);
      minY = std::min(minY, polygon[i + 1]);
      maxY = std::max(maxY, polygon[i + 1]);
    }
    boxes_.push_back(&box);
  }
  // Drops polygons left from an earlier pose with more boxes, which keeps both lists the same
  // length.
  polygons_.resize(used);
  aabb_ = minX <= maxX ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

bool SkeletonBounds::polygonContains(const std::vector<float>& polygon, Vec2 point) {
  // Even-odd rule: a point is inside when a ray from it crosses the outline an odd number of times.
  bool inside = false;
  const size_t n = polygon.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = polygon[i * 2], yi = polygon[i * 2 + 1], xj = polygon[j * 2], yj = polygon[j * 2 + 1];
    // The first test passes only when the edge's ends lie on different sides of the point's
    // height, so yj - yi is never zero in the division. In a square from (0, 0) to (10, 10), point
    // (5, 5) crosses only the edge at x = 10 and is inside.
    if ((yi > point.y) != (yj > point.y) && point.x < (xj - xi) * (point.y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

const BoundingBoxAttachment* SkeletonBounds::containsPoint(Vec2 point) const {
  if (!aabb_.containsPoint(point)) return nullptr;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (polygonContains(polygons_[i], point)) return boxes_[i];
  }
  return nullptr;
}

}  // namespace engine::skeleton
