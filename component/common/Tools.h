// Small helpers shared by the framework and the game.
#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace kx {

struct Tools {
  // A uniform integer between the smaller and the larger of a and b, both included, from the game's
  // random generator. When b is a - 1 the answer is 0 and nothing is drawn.
  static int Random(int a, int b);

  // A design-space point with y downward (origin top left) to engine space (origin bottom left).
  static engine::Vec2 ConvertPointToGL(engine::Vec2 point);
};

}  // namespace kx
