// 4x4 node matrices, column-major as GL reads them. Nodes may turn about the x and y axes, so their
// transforms are full 4x4 matrices; the projection is orthographic and flat: a point's depth is dropped
// after the transform, which makes an x or y turn foreshorten the picture without perspective.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

struct Mat4 {
  // m[column * 4 + row]
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translation(float x, float y, float z = 0.0f);
  static Mat4 scaling(float x, float y, float z = 1.0f);
  // Right-handed turns about each axis, angles in radians.
  static Mat4 rotationX(float radians);
  static Mat4 rotationY(float radians);
  static Mat4 rotationZ(float radians);

  Mat4 operator*(const Mat4& o) const;
  bool operator==(const Mat4& o) const;

  // A point of the z = 0 plane through the matrix, depth dropped.
  Vec2 transformPoint(Vec2 p) const { return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]}; }
  // The point of the z = 0 plane that transformPoint maps to p. False when the plane is seen edge-on
  // (an x or y turn of 90 degrees), where no single point answers.
  bool inverseTransformPoint(Vec2 p, Vec2& out) const;
};

}  // namespace engine
