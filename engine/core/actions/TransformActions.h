// Actions on a node's transform: move, scale, 3D rotate, skew, jump, cubic Bezier (each "to" and "by"),
// and the orbit. Position actions stack: when something else moves the node while they run, they carry
// that movement along instead of snapping back.
#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/actions/Action.h"

namespace engine {

class MoveBy : public ActionClone<MoveBy> {
 public:
  MoveBy(float duration, Vec2 delta) : ActionClone(duration), delta_(delta) {}
  static std::unique_ptr<MoveBy> create(float duration, Vec2 delta) {
    return std::make_unique<MoveBy>(duration, delta);
  }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  // The position at progress t, relative to the start.
  virtual Vec2 offsetAt(float t) const { return delta_ * t; }

  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public ActionClone<MoveTo, MoveBy> {
 public:
  MoveTo(float duration, Vec2 end) : ActionClone(duration, Vec2()), end_(end) {}
  static std::unique_ptr<MoveTo> create(float duration, Vec2 end) { return std::make_unique<MoveTo>(duration, end); }
  void start(Node* target) override;

 private:
  Vec2 end_;
};

// Parabolic hops: the node rises height and comes down jumps times on its way.
class JumpBy : public ActionClone<JumpBy, MoveBy> {
 public:
  JumpBy(float duration, Vec2 delta, float height, int jumps)
      : ActionClone(duration, delta), height_(height), jumps_(jumps) {}
  static std::unique_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, delta, height, jumps);
  }

 protected:
  Vec2 offsetAt(float t) const override;

  float height_;
  int jumps_;
};

class JumpTo : public ActionClone<JumpTo, JumpBy> {
 public:
  JumpTo(float duration, Vec2 end, float height, int jumps) : ActionClone(duration, Vec2(), height, jumps), end_(end) {}
  static std::unique_ptr<JumpTo> create(float duration, Vec2 end, float height, int jumps) {
    return std::make_unique<JumpTo>(duration, end, height, jumps);
  }
  void start(Node* target) override;

 private:
  Vec2 end_;
};

// A cubic Bezier curve from the start through two control points to an end, all relative to the start.
class BezierBy : public ActionClone<BezierBy, MoveBy> {
 public:
  BezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end)
      : ActionClone(duration, end), control1_(control1), control2_(control2) {}
  static std::unique_ptr<BezierBy> create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return std::make_unique<BezierBy>(duration, control1, control2, end);
  }

 protected:
  Vec2 offsetAt(float t) const override;

  Vec2 control1_;
  Vec2 control2_;
};

// As BezierBy with the control points and the end in the parent's space.
class BezierTo : public ActionClone<BezierTo, BezierBy> {
 public:
  BezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end)
      : ActionClone(duration, Vec2(), Vec2(), Vec2()), to1_(control1), to2_(control2), toEnd_(end) {}
  static std::unique_ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return std::make_unique<BezierTo>(duration, control1, control2, end);
  }
  void start(Node* target) override;

 private:
  Vec2 to1_, to2_, toEnd_;
};

class ScaleTo : public ActionClone<ScaleTo> {
 public:
  ScaleTo(float duration, float x, float y) : ActionClone(duration), endX_(x), endY_(y) {}
  static std::unique_ptr<ScaleTo> create(float duration, float x, float y) {
    return std::make_unique<ScaleTo>(duration, x, y);
  }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  float endX_, endY_;
  float startX_ = 1.0f, startY_ = 1.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ActionClone<ScaleBy, ScaleTo> {
 public:
  ScaleBy(float duration, float x, float y) : ActionClone(duration, x, y), factorX_(x), factorY_(y) {}
  static std::unique_ptr<ScaleBy> create(float duration, float x, float y) {
    return std::make_unique<ScaleBy>(duration, x, y);
  }
  void start(Node* target) override;

 private:
  float factorX_, factorY_;
};

// Turns about x, y and z (degrees, z clockwise) by the given angles.
class RotateBy : public ActionClone<RotateBy> {
 public:
  RotateBy(float duration, Vec3 angles) : ActionClone(duration), delta_(angles) {}
  static std::unique_ptr<RotateBy> create(float duration, Vec3 angles) {
    return std::make_unique<RotateBy>(duration, angles);
  }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  Vec3 start_;
  Vec3 delta_;
};

// Turns to the given angles the short way round on each axis (never more than 180 degrees).
class RotateTo : public ActionClone<RotateTo, RotateBy> {
 public:
  RotateTo(float duration, Vec3 angles) : ActionClone(duration, Vec3()), end_(angles) {}
  static std::unique_ptr<RotateTo> create(float duration, Vec3 angles) {
    return std::make_unique<RotateTo>(duration, angles);
  }
  void start(Node* target) override;

 private:
  Vec3 end_;
};

class SkewBy : public ActionClone<SkewBy> {
 public:
  SkewBy(float duration, float x, float y) : ActionClone(duration), delta_(x, y) {}
  static std::unique_ptr<SkewBy> create(float duration, float x, float y) {
    return std::make_unique<SkewBy>(duration, x, y);
  }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 start_;
  Vec2 delta_;
};

class SkewTo : public ActionClone<SkewTo, SkewBy> {
 public:
  SkewTo(float duration, float x, float y) : ActionClone(duration, 0.0f, 0.0f), end_(x, y) {}
  static std::unique_ptr<SkewTo> create(float duration, float x, float y) {
    return std::make_unique<SkewTo>(duration, x, y);
  }
  void start(Node* target) override;

 private:
  Vec2 end_;
};

// Views the node from a camera moving on a sphere around it: the polar angle z (from the viewer's axis)
// and the azimuth x run from their start angles by their changes (degrees). The projection is flat, so
// the node foreshortens by cos z along the azimuth direction and the radius changes nothing.
class OrbitCamera : public ActionClone<OrbitCamera> {
 public:
  // The radius and its change are accepted for the editor's parameter list and have no effect.
  OrbitCamera(float duration, float /*radius*/, float /*deltaRadius*/, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX)
      : ActionClone(duration), angleZ_(angleZ), deltaAngleZ_(deltaAngleZ), angleX_(angleX), deltaAngleX_(deltaAngleX) {}
  static std::unique_ptr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ,
                                             float deltaAngleZ, float angleX, float deltaAngleX) {
    return std::make_unique<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
  }
  void update(float t) override;

 private:
  float angleZ_, deltaAngleZ_;
  float angleX_, deltaAngleX_;
};

}  // namespace engine
