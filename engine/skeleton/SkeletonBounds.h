// The bounding-box attachments a skeleton shows now, as polygons in skeleton space, for hit tests: which
// box holds a point, and the box around them all.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

class SkeletonBounds {
 public:
  // Collects the polygons of the pose (world transforms must be up to date).
  void update(const Skeleton& skeleton);

  size_t count() const { return boxes_.size(); }
  const BoundingBoxAttachment& box(size_t i) const { return *boxes_[i]; }
  // x, y pairs.
  const std::vector<float>& polygon(size_t i) const { return polygons_[i]; }
  // The box around every polygon; empty when there is none.
  Rect aabb() const { return aabb_; }

  // The first bounding box (in draw order) whose polygon holds the point, or null.
  const BoundingBoxAttachment* containsPoint(Vec2 point) const;
  static bool polygonContains(const std::vector<float>& polygon, Vec2 point);

 private:
  std::vector<const BoundingBoxAttachment*> boxes_;
  std::vector<std::vector<float>> polygons_;
  Rect aabb_;
};

}  // namespace engine::skeleton
