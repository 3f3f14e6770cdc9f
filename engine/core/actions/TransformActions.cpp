/*
 * Actions that change a node's position, scale, rotation, skew and orbit. The "by" forms hold the
 * update, and most "to" forms only turn their absolute goal into a delta once the start state is
 * known, so their base start must run first. Position actions add to movement made by others,
 * whereas scale, rotation and skew are set from the start values and overwrite such changes.
 */
#include "engine/core/actions/TransformActions.h"

#include <cmath>
#include <numbers>

#include "engine/core/Mat4.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

float lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1.0f - t;
  return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

// The turn from a start angle to an end angle the short way round, with the start brought into
// (-360, 360) first.
void shortestTurn(float from, float to, float& start, float& delta) {
  // From 350 to 10 the raw delta is -340, which becomes +20, so the turn ends at 370, the same
  // heading as 10.
  start = std::fmod(from, 360.0f);
  delta = to - start;
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
}

float radians(float degrees) {
  return degrees * (std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

// --- Position

void MoveBy::start(Node* target) {
  Action::start(target);
  // Both begin equal, so the first update carries nothing along unless something else has moved
  // the node by then.
  start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Carry along what moved the node since our last step.
  start_ += target_->position() - previous_;
  const Vec2 position = start_ + offsetAt(t);
  target_->setPosition(position);
  previous_ = position;
}

void MoveTo::start(Node* target) {
  MoveBy::start(target);
  // The goal is fixed as an offset here: a node pushed 5 units by something else during the move
  // ends 5 units past end_.
  delta_ = end_ - start_;
}

Vec2 JumpBy::offsetAt(float t) const {
  // The fraction within the current hop. With jumps_ 2, t = 0.25 gives 0.5 and the full height_,
  // since 4 * 0.5 * 0.5 is 1. At t = 1 it is 0, so the node lands exactly on delta_.
  const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  return {delta_.x * t, height_ * 4.0f * hop * (1.0f - hop) + delta_.y * t};
}

void JumpTo::start(Node* target) {
  JumpBy::start(target);
  delta_ = end_ - start_;
}

Vec2 BezierBy::offsetAt(float t) const {
  // The curve is an offset from the start, hence the 0 as its first point.
  return {bezierAt(0.0f, control1_.x, control2_.x, delta_.x, t), bezierAt(0.0f, control1_.y, control2_.y, delta_.y, t)};
}

void BezierTo::start(Node* target) {
  BezierBy::start(target);
  // The absolute points stay in their own fields, so each new start can derive fresh offsets from
  // wherever the node is.
  control1_ = to1_ - start_;
  control2_ = to2_ - start_;
  delta_ = toEnd_ - start_;
}

// --- Scale

void ScaleTo::start(Node* target) {
  Action::start(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
  if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

void ScaleBy::start(Node* target) {
  ScaleTo::start(target);
  // Worked out on every start, so repeats multiply: factor 2 takes a scale of 1.5 to 3 and the
  // next round to 6.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

// --- Rotation

void RotateBy::start(Node* target) {
  Action::start(target);
  start_ = target->rotation3D();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation3D(start_ + delta_ * t);
}

void RotateTo::start(Node* target) {
  RotateBy::start(target);
  const Vec3 from = start_;
  // Overwrites the start and delta that RotateBy::update plays, one axis at a time.
  shortestTurn(from.x, end_.x, start_.x, delta_.x);
  shortestTurn(from.y, end_.y, start_.y, delta_.y);
  shortestTurn(from.z, end_.z, start_.z, delta_.z);
}

// --- Skew

void SkewBy::start(Node* target) {
  Action::start(target);
  start_ = {target->skewX(), target->skewY()};
}

void SkewBy::update(float t) {
  if (!target_) return;
  const Vec2 skew = start_ + delta_ * t;
  target_->setSkew(skew.x, skew.y);
}

void SkewTo::start(Node* target) {
  SkewBy::start(target);
  delta_ = end_ - start_;
}

// --- Orbit

void OrbitCamera::update(float t) {
  if (!target_) return;
  // When polar is 0 the two opposite Z turns below cancel out, so the picture is unturned whatever
  // the azimuth.
  const float polar = radians(angleZ_ + deltaAngleZ_ * t);
  const float azimuth = radians(angleX_ + deltaAngleX_ * t);
  // Tilt about the axis at right angles to the azimuth, so the picture does not roll with the camera.
  target_->setOrbitTransform(Mat4::rotationZ(azimuth) * Mat4::rotationY(polar) * Mat4::rotationZ(-azimuth));
}

}  // namespace engine
