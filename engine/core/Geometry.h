// The other small value types of the scene graph: 3D vectors (node rotations), sizes and rectangles.
#pragma once

#include <algorithm>

#include "engine/core/Vec2.h"

namespace engine {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Compares the floats exactly, so values reached by different arithmetic may differ in the last
  // bit.
  constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

// An origin corner plus a size; the far edges are computed from both, so changing the origin moves
// the whole rectangle. The tests below expect sizes of zero or more: a negative width puts maxX()
// below minX(), and containsPoint() then matches nothing.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width * 0.5f; }
  constexpr float midY() const { return origin.y + size.height * 0.5f; }

  // Edges count as inside, so a touch on the border of a button hits it.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersects(const Rect& o) const {
    // True unless a gap separates the two on some axis. Touching edges count: spans 0..10 and
    // 10..20 intersect.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  // The smallest axis-aligned rectangle holding both.
  constexpr Rect unionWith(const Rect& o) const {
    // Corners are combined first and the size derived last: (0, 0, 10, 10) with (20, 5, 10, 10)
    // gives (0, 0, 30, 15). An empty rectangle is not skipped, so a default one stretches the
    // result to the origin.
    const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
