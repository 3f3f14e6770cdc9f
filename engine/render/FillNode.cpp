/*
 * Builds one untextured quad per draw from the node's size, world transform and displayed colour,
 * and submits it through the context. The create functions only set colour, opacity and size
 * beforehand.
 */
#include "engine/render/FillNode.h"

#include "engine/core/Application.h"
#include "engine/render/NodeDrawing.h"

namespace engine {

FillNode::FillNode() {
  Application* app = Application::instance();
  setContentSize(app ? app->viewport().designSize() : DesignViewport::kDefaultDesignSize);
}

RefPtr<FillNode> FillNode::create(Color4B color) {
  RefPtr<FillNode> node = makeRef<FillNode>();
  node->setColor({color.r, color.g, color.b});
  node->setOpacity(color.a);
  return node;
}

RefPtr<FillNode> FillNode::create(Color4B color, Size size) {
  RefPtr<FillNode> node = create(color);
  node->setContentSize(size);
  return node;
}

void FillNode::draw(DrawContext& context) {
  const Size size = contentSize();
  if (displayedOpacity() == 0 || size.width <= 0 || size.height <= 0) return;
  // The command is a member kept between frames, so it must be reset before appendQuad adds this
  // frame's corners to it.
  resetCommand(command_, context);
  command_.texture = 0;
  command_.program = programs::kPositionColor;
  command_.blend = blend_;
  // Corners and uvs are matched by index; the uvs stay zero because no texture is used.
  const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
  const Vec2 uvs[4] = {};
  appendQuad(command_.vertices, command_.indices, worldTransform(), corners, uvs,
             premultipliedColor(displayedColor(), displayedOpacity()));
  context.submit(command_);
}

}  // namespace engine
