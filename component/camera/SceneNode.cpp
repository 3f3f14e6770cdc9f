/*
 * Placement happens at draw time, so the node needs no update call and uses the offset current
 * when it is drawn.
 */
#include "component/camera/SceneNode.h"

#include "component/camera/CameraManager.h"

namespace kx {

engine::RefPtr<SceneNode> SceneNode::create() {
  engine::RefPtr<SceneNode> node = engine::makeRef<SceneNode>();
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  return node;
}

void SceneNode::setForceZOrder(int zOrder) {
  forcedZOrder = zOrder;
  if (localZOrder() != zOrder) setLocalZOrder(zOrder);
}

void SceneNode::doUpdataPostionLogic() {
  setPosition(CameraManager::getInstance().screenPosition(mapPosition));
  // A z-order set directly on the node lasts only until its next visible draw.
  if (localZOrder() != forcedZOrder) setLocalZOrder(forcedZOrder);
}

void SceneNode::visit(engine::DrawContext& context, const engine::Mat4& parentTransform) {
  // A hidden node skips the callback and keeps its old position.
  if (isVisible()) {
    if (drawCallback) drawCallback(this);
    doUpdataPostionLogic();
  }
  Node::visit(context, parentTransform);
}

}  // namespace kx
