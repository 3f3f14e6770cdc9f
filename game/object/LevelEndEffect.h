// The flash of a won level: a red backdrop behind the objects with the map hidden, four light bursts at
// the winning point (at 0, 0.5, 1.0 and 1.5 s), and at 2.3 s the backdrop fades, the map shows again and
// the end callback runs. The timeline runs on a node of the running scene, so it goes with the scene.
#pragma once

#include <functional>

#include "engine/core/Vec2.h"

namespace moq {

struct LevelEndEffect {
  static constexpr float kBurstInterval = 0.5f;
  static constexpr int kBursts = 4;
  static constexpr float kSeconds = 2.3f;

  // point is in screen coordinates; the backdrop and the bursts go on the objects' root node. Without a
  // running scene there is nothing to time it by: onEnd runs at once.
  static void play(engine::Vec2 point, std::function<void()> onEnd);
};

}  // namespace moq
