// Visibility up the tree and box hit tests in node space (so rotated and scaled widgets hit right).
#include "engine/widgets/WidgetTouch.h"

namespace engine::ui {

bool isVisibleInTree(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->parent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool hitTest(const Node& node, Vec2 world) {
  const Vec2 local = node.toLocal(world);
  const Size size = node.contentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine::ui
