// The clipping node: its children are drawn only where its stencil subtree drew (or, inverted, only
// where it did not). The stencil is drawn first into one bit of the stencil buffer, through the
// alpha-test program when the alpha threshold is below 1, so that only texels whose alpha exceeds the
// threshold count; at 1 the stencil's geometry counts whole. Clips nest: each level takes the next
// stencil bit and the content must pass every level above it.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class StencilClip : public Node {
 public:
  static constexpr int kMaxLevels = 8;

  static RefPtr<StencilClip> create(RefPtr<Node> stencil = nullptr);

  // The stencil is not a child: it is drawn only into the stencil buffer, in this node's space. It
  // enters and exits with this node, so its actions and updates run while the clip is running.
  void setStencil(RefPtr<Node> stencil);
  Node* stencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float alphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  // Without a visible stencil nothing passes, so only an inverted clip draws its children.
  void visit(DrawContext& context, const Mat4& parentTransform) override;

 private:
  void clearBit(DrawContext& context, uint8_t bit);

  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1.0f;
};

}  // namespace engine
