/*
 * Builds matrices by overwriting only the elements that differ from identity, multiplies them and
 * inverts their flat x/y part. Points are column vectors, so in a product the right-hand matrix
 * applies first. The inverse reads the same six elements as transformPoint and ignores the rest.
 */
#include "engine/core/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::translation(float x, float y, float z) {
  Mat4 t;
  t.m[12] = x;
  t.m[13] = y;
  t.m[14] = z;
  return t;
}

Mat4 Mat4::scaling(float x, float y, float z) {
  Mat4 t;
  t.m[0] = x;
  t.m[5] = y;
  t.m[10] = z;
  return t;
}

Mat4 Mat4::rotationX(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Mat4 t;
  t.m[5] = c;
  t.m[6] = s;
  t.m[9] = -s;
  t.m[10] = c;
  return t;
}

Mat4 Mat4::rotationY(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Mat4 t;
  t.m[0] = c;
  t.m[2] = -s;
  t.m[8] = s;
  t.m[10] = c;
  return t;
}

Mat4 Mat4::rotationZ(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  Mat4 t;
  t.m[0] = c;
  t.m[1] = s;
  t.m[4] = -s;
  t.m[5] = c;
  return t;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      r.m[col * 4 + row] = m[row] * o.m[col * 4] + m[4 + row] * o.m[col * 4 + 1] + m[8 + row] * o.m[col * 4 + 2] +
                           m[12 + row] * o.m[col * 4 + 3];
    }
  }
  return r;
}

bool Mat4::operator==(const Mat4& o) const {
  for (int i = 0; i < 16; ++i) {
    if (m[i] != o.m[i]) return false;
  }
  return true;
}

bool Mat4::inverseTransformPoint(Vec2 p, Vec2& out) const {
  const float det = m[0] * m[5] - m[4] * m[1];
  // Relative to the size of the matrix, so a node scaled far up or down still inverts.
  const float size = m[0] * m[0] + m[1] * m[1] + m[4] * m[4] + m[5] * m[5];
  // Written as a negation so that a NaN determinant fails too. A scale of 0.001 gives det 1e-6
  // against a limit of 2e-13 and passes; a zero scale gives 0 > 0 and fails, leaving out
  // untouched.
  if (!(std::fabs(det) > 1e-7f * size)) return false;
  const float dx = p.x - m[12], dy = p.y - m[13];
  // With scale 2 and translation 10, x = 5 maps to 20; back again, dx is 10 and 2 * 10 / 4 = 5.
  out = {(m[5] * dx - m[4] * dy) / det, (m[0] * dy - m[1] * dx) / det};
  return true;
}

}  // namespace engine
