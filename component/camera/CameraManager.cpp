/*
 * Each frame reaches lookTo by one of two paths: doLogic when nothing is followed,
 * doLogicByFocusObj when an object is. lookTo stores the centre, and updateCamera steps the zoom
 * before it calls the follow rule, so the rule works with this frame's scale. The zoom has no
 * clock of its own: it advances one step per updateCamera call. The shakes are stepped from
 * doLogic and only leave their offsets in fields.
 */
#include "component/camera/CameraManager.h"

#include "component/common/GlobleConfig.h"
#include "component/common/Tools.h"
#include "component/object/BaseObject.h"

namespace kx {

CameraManager::CameraManager()
    : viewWidth(GlobleConfig::getInstance().designSize.width),
      viewHeight(GlobleConfig::getInstance().designSize.height) {
  centerX = viewWidth / 2.0f;
  centerY = viewHeight / 2.0f;
  refreshCameraRect();
}

engine::RefPtr<engine::Node> CameraManager::createWorldNode() {
  engine::RefPtr<engine::Node> node = engine::Node::create();
  const engine::Size design = GlobleConfig::getInstance().designSize;
  node->setContentSize(design);
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(design.width / 2.0f, design.height / 2.0f);
  return node;
}

void CameraManager::doLogic() {
  if (!isActive) return;
  if (!focusObject.get() && !standStill) lookTo(focusPoint, focusPointSmooth);
  ++shakeClock;
  doShakeLogic();
}

void CameraManager::doLogicByFocusObj(BaseObject* obj) {
  // doLogic skips its own lookTo while a focus object exists, so the zoom is not stepped by both
  // in one frame.
  if (!isActive || standStill || !obj || focusObject.get() != obj) return;
  // Always smooth, and 50 pixels above the ground point.
  const engine::Vec2 p = obj->getObjectCameraPosition();
  lookTo({p.x, p.y - 50.0f}, true);
}

void CameraManager::lookTo(engine::Vec2 point, bool smooth) {
  centerX = point.x;
  centerY = point.y;
  updateCamera(smooth);
}

void CameraManager::updateCamera(bool smooth) {
  doCameraScaleLogic();
  if (updataFunc_) updataFunc_(smooth);
}

void CameraManager::setFocusPoint(engine::Vec2 point, bool smooth) {
  focusPointSmooth = smooth;
  focusPoint = point;
}

// viewRect is a copy, so it follows a change of the offset or the view size only once this is
// called.
void CameraManager::refreshCameraRect() {
  viewRect = engine::Rect(offsetX, offsetY, viewWidth, viewHeight);
}

void CameraManager::doShakeLogic() {
  if (randomShakeFrames >= 0) {
    if (randomShakeFrames % 3 == 0) {
      // With a value of 5 the draw is 0 to 10, which the subtraction centres to -5 to 5.
      randomShakeX = Tools::Random(0, 2 * randomShakeValue) - randomShakeValue;
      randomShakeY = Tools::Random(0, 2 * randomShakeValue) - randomShakeValue;
    }
    // The count is tested before it is lowered: the step at 0 clears the offsets and leaves -1,
    // the idle value. Started with 6 frames, offsets drawn at 6 and 3 are shown and those drawn at
    // 0 are cleared at once.
    if (randomShakeFrames-- <= 0) randomShakeX = randomShakeY = 0;
  }
  if (isShaking && shakeClock % 3 == 0) {
    for (int32_t* v : {&shakeX, &shakeY}) {
      // An amplitude of 3 runs 3, -2, 1, 0.
      if (*v > 0) {
        *v = 1 - *v;
      } else if (*v < 0) {
        *v = -*v - 1;
      }
    }
    if (shakeX == 0 && shakeY == 0) isShaking = false;
  }
}

float CameraManager::worldScale() const {
  const engine::Node* node = worldNode.get();
  return node ? node->scaleX() : scale;
}

void CameraManager::applyScale(float value) {
  if (engine::Node* node = worldNode.get()) node->setScale(value);
  scale = value;
}

void CameraManager::doCameraScaleLogic() {
  switch (scaleState) {
    case ScaleIn:
      // The counter starts equal to scaleInFrames, so the division is reached only with at least
      // one frame. From 1 to 2 in 4 frames the steps give 1, 1.25, 1.5 and 1.75, and the step at 0
      // sets exactly 2.
      if (scaleCounter < 1) {
        scaleState = ScaleHold;
        scaleCounter = scaleHoldFrames;
        applyScale(targetScale);
        // The zoom out interpolates from startScale, so it has to become the scale just reached.
        startScale = worldScale();
      } else {
        applyScale(startScale + (targetScale - startScale) * static_cast<float>(scaleInFrames - scaleCounter) /
                                    static_cast<float>(scaleInFrames));
        --scaleCounter;
      }
      break;
    case ScaleHold:
      if (scaleCounter >= 1) {
        --scaleCounter;
      } else if (!holdUntilReleased) {
        scaleState = ScaleOut;
        scaleCounter = scaleOutFrames;
      }
      break;
    case ScaleOut:
      if (scaleCounter < 1) {
        scaleCounter = 0;
        scaleState = ScaleIdle;
        applyScale(1.0f);
      } else {
        applyScale(startScale + (1.0f - startScale) * static_cast<float>(scaleOutFrames - scaleCounter) /
                                    static_cast<float>(scaleOutFrames));
        --scaleCounter;
      }
      break;
    case ScaleIdle:
      break;
  }
}

void CameraManager::setCameraScaleTo(CameraScaleState state, int frames, float value) {
  // The negated comparison also refuses NaN.
  if (state == ScaleIn && !(value > 0.0f)) return;
  scaleState = state;
  startScale = worldScale();
  holdUntilReleased = true;
  if (state == ScaleOut) {
    scaleOutFrames = scaleCounter = frames;
  } else if (state == ScaleIn) {
    targetScale = value;
    scaleInFrames = scaleCounter = frames;
  }
}

void CameraManager::setCameraScaleTo(float value, int inFrames, int holdFrames, int outFrames) {
  if (!(value > 0.0f)) return;
  scaleState = ScaleIn;
  holdUntilReleased = false;
  targetScale = value;
  scaleInFrames = inFrames;
  scaleHoldFrames = holdFrames;
  scaleOutFrames = outFrames;
  scaleCounter = inFrames;
  startScale = worldScale();
  if (inFrames < 1) applyScale(value);
}

void CameraManager::startShake(int x, int y) {
  shakeX = x;
  shakeY = y;
  // doLogic raises the clock before testing it, so the first change of side comes on the third
  // frame from here.
  shakeClock = 0;
  if (x != 0 || y != 0) isShaking = true;
}

void CameraManager::startRandomShake(int value, int frames) {
  if (value == 0 || frames == 0) return;
  randomShakeFrames = frames;
  randomShakeValue = value;
}

void CameraManager::lockTo(int mode, engine::Rect box, float mapWidth) {
  box.origin.x = std::max(box.origin.x, 0.0f);
  box.origin.y = 0.0f;
  // Widened before the right-edge test, which needs the final width: a 300-wide box at 1400 fits a
  // 2000-pixel map, but at 854 wide it crosses the edge and moves to 1146.
  box.size.width = std::max(box.size.width, viewWidth);
  if (box.origin.x + box.size.width > mapWidth) box.origin.x = mapWidth - viewWidth;
  limitMode = mode;
  limitRect = box;
}

void CameraManager::unlock() {
  limitMode = 0;
  limitRect = engine::Rect();
}

void CameraManager::forgetScene() {
  focusObject.reset();
  worldNode.reset();
}

}  // namespace kx
