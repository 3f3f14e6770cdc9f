// Paths through control points: the cardinal spline (with a tension) and Catmull-Rom (tension 0.5), each
// "to" (points in the parent's space) and "by" (points relative to where the node starts). The node
// passes through every point, the k-th at progress k / (count - 1). Points whose x or y is -1 are left
// out: the editor marks unused point slots so.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/actions/Action.h"

namespace engine {

class CardinalSplineTo : public ActionClone<CardinalSplineTo> {
 public:
  CardinalSplineTo(float duration, std::vector<Vec2> points, float tension);
  // nullptr when no point is left.
  static std::unique_ptr<CardinalSplineTo> create(float duration, std::vector<Vec2> points, float tension);

  const std::vector<Vec2>& points() const { return points_; }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  // Added to every point: nothing here, the start position for the "by" form.
  virtual Vec2 origin() const { return {}; }

  std::vector<Vec2> points_;
  float tension_;
  Vec2 start_;
  Vec2 carried_;
  Vec2 previous_;
};

class CardinalSplineBy : public ActionClone<CardinalSplineBy, CardinalSplineTo> {
 public:
  using ActionClone::ActionClone;
  static std::unique_ptr<CardinalSplineBy> create(float duration, std::vector<Vec2> points, float tension);

 protected:
  Vec2 origin() const override { return start_; }
};

inline constexpr float kCatmullRomTension = 0.5f;

inline std::unique_ptr<CardinalSplineTo> catmullRomTo(float duration, std::vector<Vec2> points) {
  return CardinalSplineTo::create(duration, std::move(points), kCatmullRomTension);
}
inline std::unique_ptr<CardinalSplineBy> catmullRomBy(float duration, std::vector<Vec2> points) {
  return CardinalSplineBy::create(duration, std::move(points), kCatmullRomTension);
}

}  // namespace engine
