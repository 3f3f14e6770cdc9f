// Debug outlines: one-pixel line segments and rectangle outlines in node space, each in its own colour
// (collision boxes in green, attack boxes in red). Drawn with the position-colour program.
#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace engine {

class LineNode : public Node {
 public:
  static RefPtr<LineNode> create() { return makeRef<LineNode>(); }

  void drawLine(Vec2 from, Vec2 to, Color4B color);
  // The outline of the rectangle with corners origin and destination.
  void drawRect(Vec2 origin, Vec2 destination, Color4B color);
  void clear() { segments_.clear(); }
  size_t segmentCount() const { return segments_.size() / 2; }

  void draw(DrawContext& context) override;

 private:
  struct Point {
    Vec2 position;
    Color4B color;
  };
  std::vector<Point> segments_;  // two points per segment
  DrawCommand command_;
};

}  // namespace engine
