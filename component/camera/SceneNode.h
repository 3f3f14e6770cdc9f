// A node that lives at a map position and puts itself on screen through the camera offset every time
// it is drawn: the map's back and front roots, after-images, the burst backdrop. An optional callback
// runs first, so its owner can move the map position just before the node is placed.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace kx {

class SceneNode : public engine::Node {
 public:
  // With cascading colour and opacity on.
  static engine::RefPtr<SceneNode> create();

  // Stores the z-order and applies it now when it differs from the current one.
  void setForceZOrder(int zOrder);
  // Position from the map position and the camera offset, z-order from forcedZOrder.
  void doUpdataPostionLogic();
  void visit(engine::DrawContext& context, const engine::Mat4& parentTransform) override;

  std::function<void(SceneNode*)> drawCallback;
  int forcedZOrder = 0;
  engine::Vec2 mapPosition;
};

}  // namespace kx
