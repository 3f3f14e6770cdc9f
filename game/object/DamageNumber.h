// The number a blow shows over the fighter it struck: the damage in one of four bitmap fonts (the hero's
// or another fighter's blow, normal or critical), in italics, shaken, settled, risen and faded away.
// It stands at a map point, so it stays over the spot it was struck at while the camera moves.
#pragma once

#include <cstdint>
#include <string>

#include "component/camera/SceneNode.h"
#include "engine/core/Vec2.h"

namespace moq {

struct DamageNumber {
  static const char* fontFor(bool heroBlow, bool critical);
  // Adds the number under `root` at the map point with the z-order; answers the node (none without a
  // root).
  static engine::RefPtr<kx::SceneNode> show(engine::Node* root, int64_t damage, bool heroBlow, bool critical,
                                            engine::Vec2 mapPoint, int zOrder);
};

}  // namespace moq
