#include "engine/skeleton/Bone.h"

#include <cmath>

namespace engine::skeleton {

namespace {

constexpr float kRadians = 3.14159265358979323846f / 180.0f;
// Below this a parent axis counts as collapsed: its direction means nothing.
constexpr float kCollapsed = 1e-5f;

}  // namespace

void Bone::setToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
  shearX = data_->shearX;
  shearY = data_->shearY;
}

float Bone::worldRotationX() const {
  return std::atan2(c, a) / kRadians;
}

void Bone::updateWorldTransform(float skeletonX, float skeletonY, float sx, float sy) {
  // The local matrix: shear turns each axis by its own angle. Without shear the y axis is the x axis
  // turned a quarter, which saves a sine and a cosine on most bones.
  float la, lb, lc, ld;
  const float rx = (rotation + shearX) * kRadians, cosX = std::cos(rx), sinX = std::sin(rx);
  la = cosX * scaleX;
  lc = sinX * scaleX;
  if (shearY == shearX) {
    lb = -sinX * scaleY;
    ld = cosX * scaleY;
  } else {
    const float ry = (rotation + 90 + shearY) * kRadians;
    lb = std::cos(ry) * scaleY;
    ld = std::sin(ry) * scaleY;
  }

  if (!parent_) {
    a = la * sx;
    b = lb * sx;
    c = lc * sy;
    d = ld * sy;
    worldX = x * sx + skeletonX;
    worldY = y * sy + skeletonY;
    return;
  }
  const Bone& p = *parent_;
  // The position always follows the parent in full.
  worldX = p.a * x + p.b * y + p.worldX;
  worldY = p.c * x + p.d * y + p.worldY;
  if (data_->inherit == Inherit::Normal) {
    a = p.a * la + p.b * lc;
    b = p.a * lb + p.b * ld;
    c = p.c * la + p.d * lc;
    d = p.c * lb + p.d * ld;
    return;
  }

  // The other modes work on the parent without the skeleton's own scale (P'), and put that scale back
  // at the end, so that mirroring the skeleton mirrors these bones too.
  const float invX = sx != 0 ? 1 / sx : 0, invY = sy != 0 ? 1 / sy : 0;
  const float pa = p.a * invX, pb = p.b * invX, pc = p.c * invY, pd = p.d * invY;
  float m00 = la, m01 = lb, m10 = lc, m11 = ld;
  switch (data_->inherit) {
    case Inherit::Normal:
    case Inherit::OnlyTranslation:
      break;
    case Inherit::NoRotationOrReflection: {
      // The parent's scale along its own axes, without its turn, shear or mirroring.
      float scaleAlong = std::hypot(pa, pc), scaleAcross = 0, cosine = 1, sine = 0;
      if (scaleAlong > kCollapsed) {
        cosine = pa / scaleAlong;
        sine = pc / scaleAlong;
        scaleAcross = std::fabs(pa * pd - pb * pc) / scaleAlong;
      } else {
        scaleAlong = 0;
        scaleAcross = std::hypot(pb, pd);
      }
      const float s00 = scaleAlong * cosine * cosine + scaleAcross * sine * sine;
      const float s01 = (scaleAlong - scaleAcross) * cosine * sine;
      const float s11 = scaleAlong * sine * sine + scaleAcross * cosine * cosine;
      m00 = s00 * la + s01 * lc;
      m01 = s00 * lb + s01 * ld;
      m10 = s01 * la + s11 * lc;
      m11 = s01 * lb + s11 * ld;
      break;
    }
    case Inherit::NoScale:
    case Inherit::NoScaleOrReflection: {
      // The direction the parent gives the bone's x axis, at unit length.
      const float cosine = std::cos(rotation * kRadians), sine = std::sin(rotation * kRadians);
      float ux = pa * cosine + pb * sine, uy = pc * cosine + pd * sine;
      const float length = std::hypot(ux, uy);
      if (length > kCollapsed) {
        ux /= length;
        uy /= length;
      } else {
        ux = cosine;
        uy = sine;
      }
      float vx = -uy, vy = ux;
      if (data_->inherit == Inherit::NoScale && pa * pd - pb * pc < 0) {
        vx = -vx;
        vy = -vy;
      }
      // The local matrix without the rotation, which the direction above already holds.
      const float za = std::cos(shearX * kRadians) * scaleX, zb = std::cos((90 + shearY) * kRadians) * scaleY;
      const float zc = std::sin(shearX * kRadians) * scaleX, zd = std::sin((90 + shearY) * kRadians) * scaleY;
      m00 = ux * za + vx * zc;
      m01 = ux * zb + vx * zd;
      m10 = uy * za + vy * zc;
      m11 = uy * zb + vy * zd;
      break;
    }
  }
  a = sx * m00;
  b = sx * m01;
  c = sy * m10;
  d = sy * m11;
}

}  // namespace engine::skeleton
