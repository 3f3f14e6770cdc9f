// An offscreen target (RGBA, optionally depth 24 + stencil 8) that nodes are drawn into between begin()
// and end(), at any time: from an update, an action or a draw. Its texture comes out bottom row first,
// as GL draws it, so a picture showing it must be flipped vertically to stand upright; the node's own
// child sprite shows it that way. One target pixel is one design unit. The target lives as long as its
// texture is held (by this node or by any picture showing it).
#pragma once

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/ImageNode.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTextureNode : public Node {
 public:
  // Null when there is no renderer or it cannot make the target.
  static RefPtr<RenderTextureNode> create(int width, int height, bool depthStencil = true);

  ~RenderTextureNode() override;

  // Opens a pass into the target, cleared to the colour (transparent black by default) or, without
  // one, keeping what it holds. Every begin needs its end.
  void begin(std::optional<Color4F> clear = Color4F(0, 0, 0, 0));
  // Draws a node and its subtree into the open pass with the node's own transform (not its parents').
  void render(Node* node);
  // The same for a subtree that is also drawn on screen this frame: nothing in it advances by this drawing.
  void renderStill(Node* node);
  void end();

  Texture* texture() const { return texture_.get(); }
  ImageNode* sprite() const { return sprite_.get(); }
  TargetId target() const { return texture_->target(); }
  int pixelWidth() const { return texture_->width(); }
  int pixelHeight() const { return texture_->height(); }

  // The target's pixels, rows top to bottom (the picture as it appears upright).
  std::optional<Image> readPixels();
  bool saveToPng(const std::string& path);

  explicit RenderTextureNode(RefPtr<Texture> texture);

 private:
  Renderer* liveRenderer() const { return texture_->liveRenderer(); }
  void visitInto(Node* node, bool still);

  int open_ = 0;
  RefPtr<Texture> texture_;
  RefPtr<ImageNode> sprite_;
};

}  // namespace engine
