// The game's follow rule: turns the point the camera looks at into the view offset. It keeps the view
// inside the arena lock and the map (with the margins a zoom needs so the scaled picture still covers
// the screen), adds the shakes, and either jumps there or covers half the remaining way per frame (at
// most 7.5 pixels on the leading axis), never passing a map edge it is held against.
#pragma once

#include <functional>

#include "component/camera/CameraManager.h"
#include "engine/core/Geometry.h"

namespace kx {

struct CameraFollowRule {
  // One step of the rule on the camera for a map of the given size in pixels.
  static void apply(CameraManager& camera, bool smooth, engine::Size mapPixels);
  // Installs the rule as the camera's updataFunc_, reading the map size from `mapPixels` at each step.
  static void install(CameraManager& camera, std::function<engine::Size()> mapPixels);
  // The rule for the level's map: the size comes from the map manager (0 x 0 while no map is loaded).
  static void installForLevel(CameraManager& camera);
};

}  // namespace kx
