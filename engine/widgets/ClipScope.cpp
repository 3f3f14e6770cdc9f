// The scissor of a clipped subtree.
#include "engine/widgets/ClipScope.h"

#include <algorithm>

namespace engine::ui {

// Turns a node's box into its bounding rectangle in world space, cuts that to the scissor already
// active and installs the result. The destructor puts the saved state back, so nested scopes must
// end in reverse order of creation.
ClipScope::ClipScope(DrawContext& context, const Mat4& world, Size size) : context_(context), saved_(context.scissor) {
  const Vec2 corners[4] = {world.transformPoint({0, 0}), world.transformPoint({size.width, 0}),
                           world.transformPoint({size.width, size.height}), world.transformPoint({0, size.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  if (saved_.enabled) {
    x0 = std::max(x0, saved_.rect.minX()), x1 = std::min(x1, saved_.rect.maxX());
    y0 = std::max(y0, saved_.rect.minY()), y1 = std::min(y1, saved_.rect.maxY());
  }
  context_.scissor.enabled = true;
  // Boxes that do not overlap leave the edges crossed: x0 = 50 and x1 = 30 give width 0, not -20.
  context_.scissor.rect = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

ClipScope::~ClipScope() {
  context_.scissor = saved_;
}

}  // namespace engine::ui
