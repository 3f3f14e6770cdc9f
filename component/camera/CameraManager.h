// The camera: which part of the level is on screen. It moves no node; it keeps the view's top-left
// corner in map pixels (the offset) and every object, scene node and map layer places itself by that
// offset. It also owns the zoom of the scene's world node, the hit shake and the random shake, and the
// horizontal lock that keeps the view inside an arena. Counted in frames; main thread only.
//
// How a looked-at point becomes an offset is the installable follow rule (updataFunc_); without one
// the camera stores the point and runs the zoom but never moves.
#pragma once

#include <cstdint>
#include <functional>

#include "component/common/SingletonT.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace kx {

class BaseObject;

class CameraManager : public SingletonT<CameraManager> {
 public:
  enum CameraScaleState : int32_t { ScaleIn = 0, ScaleHold = 1, ScaleOut = 2, ScaleIdle = 3 };

  static constexpr float kDesignHeight = 480.0f;

  // A plain node of the design size, anchored in its middle at the screen centre, so that its scale
  // zooms everything under it about the centre of the screen.
  static engine::RefPtr<engine::Node> createWorldNode();

  void active() { isActive = true; }
  void inactive() { isActive = false; }
  // Once per frame from the scene: looks at focusPoint when nothing is followed, then the shakes.
  void doLogic();
  // From every object's own update; acts only while active, not standing still, and when obj is the
  // focus object.
  void doLogicByFocusObj(BaseObject* obj);
  void lookTo(engine::Vec2 point, bool smooth);
  void updateCamera(bool smooth);
  void doShakeLogic();
  void doCameraScaleLogic();
  void setFocusPoint(engine::Vec2 point, bool smooth);
  // One zoom phase, held until another call changes it. A ScaleIn to a scale of 0 or less is ignored:
  // the follow rule divides by the scale.
  void setCameraScaleTo(CameraScaleState state, int frames, float scale);
  // A whole zoom in, hold and out cycle; ignored for a scale of 0 or less.
  void setCameraScaleTo(float scale, int inFrames, int holdFrames, int outFrames);
  void refreshCameraRect();

  // A hit shake of amplitude (x, y) that decays by one pixel every third frame, changing side.
  void startShake(int x, int y);
  // A random shake of the given amplitude for the given frames; both must be non-zero.
  void startRandomShake(int value, int frames);
  // Locks the view to an arena: x at least 0, y 0, at least the view wide, and moved left so that a
  // box reaching past the map's right edge ends at it.
  void lockTo(int mode, engine::Rect box, float mapWidth);
  void unlock();
  // Drops what points into the scene being left (the focus object and the world node).
  void forgetScene();

  // Where a map point is drawn: (x - offsetX, 480 - y + offsetY).
  engine::Vec2 screenPosition(engine::Vec2 mapPoint) const {
    return {mapPoint.x - offsetX, kDesignHeight - mapPoint.y + offsetY};
  }
  // The world node's scale, or the last applied scale without a world node.
  float worldScale() const;

  int32_t limitMode = 0;
  engine::Rect limitRect;
  engine::WeakRef<engine::Node> worldNode;
  bool focusPointSmooth = true;
  bool isActive = false;
  // Set while the fight is paused: the camera neither follows nor zooms, and its shakes still run down.
  bool standStill = false;
  engine::Rect viewRect{0.0f, 0.0f, 854.0f, 480.0f};
  float viewWidth = 854.0f;
  float viewHeight = 480.0f;
  float centerX = 427.0f;
  float centerY = 240.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  engine::WeakRef<BaseObject> focusObject;
  engine::Vec2 focusPoint;
  std::function<void(bool smooth)> updataFunc_;
  CameraScaleState scaleState = ScaleIdle;
  float scale = 1.0f;
  float targetScale = 1.0f;
  float startScale = 1.0f;
  int32_t scaleInFrames = 0;
  int32_t scaleHoldFrames = 0;
  int32_t scaleOutFrames = 0;
  int32_t scaleCounter = 0;
  bool holdUntilReleased = false;
  int32_t shakeX = 0;
  int32_t shakeY = 0;
  int32_t shakeClock = 0;
  int32_t randomShakeValue = 0;
  int32_t randomShakeX = 0;
  int32_t randomShakeY = 0;
  int32_t randomShakeFrames = -1;
  bool isShaking = false;

 private:
  friend class SingletonT<CameraManager>;
  // The view is the design size, whatever the zoom.
  CameraManager();

  void applyScale(float value);
};

}  // namespace kx
