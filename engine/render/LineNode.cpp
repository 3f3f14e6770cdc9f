/*
 * Collects coloured end points in node space and submits them all as one line command. Segments
 * stay until cleared, so they are drawn again on each draw.
 */
#include "engine/render/LineNode.h"

#include "engine/render/NodeDrawing.h"

namespace engine {

void LineNode::drawLine(Vec2 from, Vec2 to, Color4B color) {
  segments_.push_back({from, color});
  segments_.push_back({to, color});
}

void LineNode::drawRect(Vec2 origin, Vec2 destination, Color4B color) {
  // The other two corners mix the coordinates of the given ones, so any two opposite corners work,
  // in either order.
  const Vec2 a = origin, b{destination.x, origin.y}, c = destination, d{origin.x, destination.y};
  drawLine(a, b, color);
  drawLine(b, c, color);
  drawLine(c, d, color);
  drawLine(d, a, color);
}

void LineNode::draw(DrawContext& context) {
  if (segments_.empty()) return;
  resetCommand(command_, context);
  command_.primitive = Primitive::Lines;
  command_.texture = 0;
  command_.program = programs::kPositionColor;
  command_.blend = BlendFunc::premultiplied();
  const Mat4& world = worldTransform();
  const uint8_t opacity = displayedOpacity();
  for (const Point& p : segments_) {
    // Opacity goes into alpha before premultiplying, so the colour channels fade with it. The
    // node's displayed colour is not applied here.
    const uint8_t alpha = multiplyChannel(p.color.a, opacity);
    command_.vertices.push_back(
        {world.transformPoint(p.position), {}, premultipliedColor({p.color.r, p.color.g, p.color.b}, alpha)});
  }
  context.submit(command_);
}

}  // namespace engine
