// Radial bar: a fan of triangles from the centre to the box edge, through every corner the sweep passes.
#include "engine/widgets/RadialBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

std::vector<Vec2> RadialBar::shownPolygon() const {
  const Size size = contentSize();
  const Vec2 centre(size.width / 2, size.height / 2);
  std::vector<Vec2> points;
  if (percent_ <= 0 || size.width <= 0 || size.height <= 0) return points;
  // Where a ray at an angle (clockwise from up) leaves the box.
  const auto edgePoint = [&](float angle) {
    const Vec2 d(std::sin(angle), std::cos(angle));
    const float tx = std::fabs(d.x) > 1e-6f ? centre.x / std::fabs(d.x) : INFINITY;
    const float ty = std::fabs(d.y) > 1e-6f ? centre.y / std::fabs(d.y) : INFINITY;
    return centre + d * std::min(tx, ty);
  };
  const float end = 2.0f * std::numbers::pi_v<float> * percent_ / 100.0f;
  points.push_back(centre);
  points.push_back(edgePoint(0));
  // The corners in clockwise order from the top right, each at its own angle.
  const Vec2 corners[4] = {{size.width, size.height}, {size.width, 0}, {0, 0}, {0, size.height}};
  for (const Vec2& corner : corners) {
    float angle = std::atan2(corner.x - centre.x, corner.y - centre.y);
    if (angle < 0) angle += 2.0f * std::numbers::pi_v<float>;
    if (angle < end) points.push_back(corner);
  }
  points.push_back(edgePoint(end));
  return points;
}

void RadialBar::draw(DrawContext& context) {
  if (!texture_) return;
  const TextureId id = texture_->id();
  const std::vector<Vec2> polygon = shownPolygon();
  if (id == 0 || polygon.size() < 3) return;
  const Size size = contentSize();
  const auto uv = [&](Vec2 p) { return Vec2(p.x / size.width, 1.0f - p.y / size.height); };
  QuadMesh::Source source;
  source.texture = id;
  mesh_.clear();
  for (size_t k = 1; k + 1 < polygon.size(); ++k) {
    const Vec2 points[4] = {polygon[0], polygon[k], polygon[k + 1], polygon[k + 1]};
    const Vec2 uvs[4] = {uv(polygon[0]), uv(polygon[k]), uv(polygon[k + 1]), uv(polygon[k + 1])};
    mesh_.addPoints(source, points, uvs, {255, 255, 255, 255});
  }
  mesh_.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine::ui
