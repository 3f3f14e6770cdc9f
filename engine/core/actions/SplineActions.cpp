/*
 * Moves a node along a smooth curve through a list of points. Each update picks the segment for
 * the progress, blends the four points around it and adds the origin, which is the start position
 * for the "by" form. Movement by others is gathered in carried_ and added on top, so the path can
 * run together with other position actions.
 */
#include "engine/core/actions/SplineActions.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {

// One coordinate of -1 is enough to drop a point, so a real point at x = -1 is lost too.
std::vector<Vec2> usablePoints(std::vector<Vec2> points) {
  std::erase_if(points, [](Vec2 p) { return p.x == -1.0f || p.y == -1.0f; });
  return points;
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there. Tension 1 makes s zero
// and the path between p1 and p2 straight, while lower values bend it more.
Vec2 cardinalAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
  const float t2 = t * t, t3 = t2 * t;
  const float s = (1.0f - tension) / 2.0f;
  const float b1 = s * (-t3 + 2.0f * t2 - t);
  const float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
  const float b3 = s * (t3 - 2.0f * t2 + t) + (-2.0f * t3 + 3.0f * t2);
  const float b4 = s * (t3 - t2);
  return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

}  // namespace

CardinalSplineTo::CardinalSplineTo(float duration, std::vector<Vec2> points, float tension)
    : ActionClone(duration), points_(usablePoints(std::move(points))), tension_(tension) {}

std::unique_ptr<CardinalSplineTo> CardinalSplineTo::create(float duration, std::vector<Vec2> points, float tension) {
  auto action = std::make_unique<CardinalSplineTo>(duration, std::move(points), tension);
  if (action->points().empty()) return nullptr;
  return action;
}

std::unique_ptr<CardinalSplineBy> CardinalSplineBy::create(float duration, std::vector<Vec2> points, float tension) {
  auto action = std::make_unique<CardinalSplineBy>(duration, std::move(points), tension);
  if (action->points().empty()) return nullptr;
  return action;
}

void CardinalSplineTo::start(Node* target) {
  Action::start(target);
  start_ = previous_ = target->position();
  carried_ = {};
}

void CardinalSplineTo::update(float t) {
  if (!target_ || points_.empty()) return;
  const int last = static_cast<int>(points_.size()) - 1;
  Vec2 point = points_[static_cast<size_t>(last)];
  // A single point has no segments, so the node is put there from the first update. At full
  // progress the last point is used as it is, free of rounding.
  if (last > 0 && t < 1.0f) {
    const float segment = 1.0f / static_cast<float>(last);
    // With five points a segment is 0.25, so t = 0.6 gives p = 2 and local 0.4. The clamp keeps p
    // on a real segment when rounding or an eased t strays.
    const int p = std::clamp(static_cast<int>(t / segment), 0, last - 1);
    const float local = (t - segment * static_cast<float>(p)) / segment;
    // Beyond either end the end point stands in for its missing neighbour.
    auto at = [&](int i) { return points_[static_cast<size_t>(std::clamp(i, 0, last))]; };
    point = cardinalAt(at(p - 1), at(p), at(p + 1), at(p + 2), tension_, local);
  }
  // Carry along what moved the node since our last step, as the other position actions do.
  carried_ += target_->position() - previous_;
  const Vec2 position = point + origin() + carried_;
  target_->setPosition(position);
  previous_ = position;
}

}  // namespace engine
