// The colour layer: a solid rectangle of the node's content size (the design size unless given) in its
// displayed colour and opacity. A fully transparent one draws nothing and still takes space (touch
// blockers). Anchored at its bottom left.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class FillNode : public Node {
 public:
  // The colour's alpha becomes the node's opacity.
  static RefPtr<FillNode> create(Color4B color);
  static RefPtr<FillNode> create(Color4B color, Size size);

  FillNode();

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc blendFunc() const { return blend_; }

  void draw(DrawContext& context) override;

 private:
  BlendFunc blend_ = BlendFunc::premultiplied();
  DrawCommand command_;
};

}  // namespace engine
