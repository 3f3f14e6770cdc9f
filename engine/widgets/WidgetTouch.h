// What every touchable widget asks before it claims a touch: is it shown (itself and every ancestor
// visible), and is the point on it.
#pragma once

#include "engine/core/Node.h"

namespace engine::ui {

bool isVisibleInTree(const Node& node);
// The world point inside the node's box (0, 0, content size), edges included.
bool hitTest(const Node& node, Vec2 world);

}  // namespace engine::ui
