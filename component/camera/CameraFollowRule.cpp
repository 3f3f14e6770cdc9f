/*
 * Places the camera's view for one update. The wanted corner is taken from the centre, held inside
 * the optional limit rectangle and then inside the map, and the view either jumps there or eases
 * towards it, with shake added on top. The install functions store this as the camera's update
 * callback, and the map size is asked for at each call.
 */
#include "component/camera/CameraFollowRule.h"

#include <algorithm>
#include <cmath>

#include "component/map/MapManager.h"

namespace kx {

void CameraFollowRule::apply(CameraManager& camera, bool smooth, engine::Size mapPixels) {
  const float w = camera.viewWidth;
  const float h = camera.viewHeight;
  const float hw = w / 2.0f;
  const float hh = h / 2.0f;
  const float s = camera.scale;

  float d = camera.centerX - hw;
  const float e = camera.centerY - hh;

  if (camera.limitMode != 0) {
    // Half the view width that zooming in hides: at w 960 and s 2 it is 240, so the corner may
    // pass the rectangle by 240 on either side. At s 1 it is 0.
    const float margin = hw * (s - 1.0f) / s;
    const float left = camera.limitRect.origin.x - margin;
    const float right = camera.limitRect.origin.x + camera.limitRect.size.width - w + margin;
    const float raised = std::max(d, left);
    switch (camera.limitMode) {
      case 1:
        if (d < left) smooth = true;
        d = raised;
        break;
      case 2:
        if (d > right) {
          smooth = true;
          d = right;
        }
        break;
      case 3:
        // The right bound is tested on the raised value, so it wins when the bounds cross: left
        // 100, right 50 and d 80 give 50.
        if (raised > right) {
          smooth = true;
          d = right;
        } else if (d < left) {
          smooth = true;
          d = raised;
        }
        break;
      default:
        break;
    }
  }

  const float minX = std::trunc(-hw * (s - 1.0f) / s);
  const float maxX = mapPixels.width - w - minX;
  const float minY = -hh * (s - 1.0f) / s;
  const float maxY = mapPixels.height - h - minY;
  const float raisedX = std::max(d, minX);
  // The upper bound wins when the bounds cross (a map narrower than the view).
  const float tx = std::min(raisedX, maxX);
  const float ty = std::min(std::max(e, minY), maxY);
  enum class Edge { Free, Low, High };
  // Remembers which horizontal map bound the target rests on, for the check after easing and
  // shake.
  const Edge edge = raisedX >= maxX ? Edge::High : d < minX ? Edge::Low : Edge::Free;

  const float sx = static_cast<float>(camera.shakeX + camera.randomShakeX);
  const float sy = static_cast<float>(camera.shakeY + camera.randomShakeY);

  if (!smooth) {
    camera.offsetX = tx + sx;
    camera.offsetY = ty + sy;
    camera.centerX = camera.offsetX + hw;
    camera.centerY = camera.offsetY + hh;
  } else {
    const float dx = tx - camera.offsetX;
    const float dy = ty - camera.offsetY;
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    float stepX = dx;
    float stepY = dy;
    // The longer axis is cut to 15 and the other scaled to keep the direction: dx 60, dy -20
    // become 15 and -5, of which half is applied below.
    if (ax > ay) {
      if (ax > 15.0f) {
        stepX = std::copysign(15.0f, dx);
        stepY = stepX * dy / dx;
      }
    } else if (ax < ay && ay > 15.0f) {
      stepY = std::copysign(15.0f, dy);
      stepX = stepY * dx / dy;
    }
    // Halving the distance would approach the target without arriving, so the last 0.1 is closed
    // at once.
    if (ax < 0.1f) {
      camera.offsetX = tx;
      camera.centerX = tx + hw;
      stepX = 0.0f;
    }
    if (ay < 0.1f) {
      camera.offsetY = ty;
      camera.centerY = ty + hh;
      stepY = 0.0f;
    }
    camera.offsetX = camera.offsetX + sx + stepX * 0.5f;
    camera.offsetY = camera.offsetY + sy + stepY * 0.5f;
    const float edgeX = std::trunc(tx);
    // Shake may push the view past the map bound it rests on; this pulls it back.
    if ((edge == Edge::High && camera.offsetX > edgeX) || (edge == Edge::Low && camera.offsetX < edgeX)) {
      camera.offsetX = edgeX;
      camera.centerX = edgeX + hw;
    }
  }
  camera.refreshCameraRect();
}

void CameraFollowRule::install(CameraManager& camera, std::function<engine::Size()> mapPixels) {
  // The callback refers to this very camera object, which must stay at its address while the
  // callback is in use.
  camera.updataFunc_ = [&camera, mapPixels = std::move(mapPixels)](bool smooth) {
    apply(camera, smooth, mapPixels ? mapPixels() : engine::Size());
  };
}

void CameraFollowRule::installForLevel(CameraManager& camera) {
  install(camera, [] {
    const MapManager& map = MapManager::getInstance();
    return engine::Size(static_cast<float>(map.getMapWidthByPixel()), static_cast<float>(map.getMapHeightByPixel()));
  });
}

}  // namespace kx
