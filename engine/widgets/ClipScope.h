// Scissor clipping for a subtree: narrows the draw context's scissor to a node's box in design space for
// as long as the scope lives, then puts the outer one back. Nested scopes intersect.
#pragma once

#include "engine/core/Node.h"

namespace engine::ui {

class ClipScope {
 public:
  // The box is (0, 0, content size) through the world transform; a turned node clips to its bounding box.
  ClipScope(DrawContext& context, const Mat4& world, Size size);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  DrawContext& context_;
  ScissorState saved_;
};

}  // namespace engine::ui
