/*
 * Draws nodes into an offscreen target and shows the result through a child sprite. begin opens a
 * pass and counts it in open_, render and renderStill draw only while that count is above zero,
 * and end closes one pass. The renderer is asked for anew at each step, through the texture.
 */
#include "engine/render/RenderTextureNode.h"

#include "engine/core/Log.h"
#include "engine/render/ActiveRenderer.h"

namespace engine {

RefPtr<RenderTextureNode> RenderTextureNode::create(int width, int height, bool depthStencil) {
  Renderer* renderer = activeRenderer();
  if (!renderer || width <= 0 || height <= 0) return nullptr;
  const TargetId target = renderer->createTarget(width, height, depthStencil);
  if (!target) {
    log("render texture: cannot make a %dx%d target", width, height);
    return nullptr;
  }
  return makeRef<RenderTextureNode>(Texture::ofTarget(*renderer, target, width, height));
}

RenderTextureNode::RenderTextureNode(RefPtr<Texture> texture) : texture_(std::move(texture)) {
  setContentSize(texture_->size());
  setAnchorPoint({0.5f, 0.5f});
  sprite_ = ImageNode::createWithTexture(texture_);
  sprite_->setFlippedY(true);
  sprite_->setPosition(texture_->width() * 0.5f, texture_->height() * 0.5f);
  addChild(sprite_);
}

RenderTextureNode::~RenderTextureNode() {
  while (open_ > 0) end();
}

void RenderTextureNode::begin(std::optional<Color4F> clear) {
  Renderer* renderer = liveRenderer();
  if (!renderer) return;
  PassDesc pass;
  pass.target = texture_->target();
  pass.clearColor = clear.has_value();
  if (clear) pass.clearColorValue = *clear;
  // Depth and stencil are cleared even when the colour is kept, so drawing on top of an earlier
  // picture is not tested against the values that picture left behind.
  pass.clearDepthStencil = true;
  pass.viewSize = texture_->size();
  renderer->beginPass(pass);
  ++open_;
}

void RenderTextureNode::render(Node* node) {
  visitInto(node, false);
}

void RenderTextureNode::renderStill(Node* node) {
  visitInto(node, true);
}

void RenderTextureNode::visitInto(Node* node, bool still) {
  Renderer* renderer = liveRenderer();
  if (!renderer || !node || open_ == 0) return;
  // Each call builds its own context, so the still flag of one drawing cannot reach the next.
  DrawContext context(*renderer);
  context.still = still;
  node->visit(context, Mat4());
}

void RenderTextureNode::end() {
  Renderer* renderer = liveRenderer();
  if (!renderer || open_ == 0) return;
  renderer->endPass();
  --open_;
}

std::optional<Image> RenderTextureNode::readPixels() {
  Renderer* renderer = liveRenderer();
  Image image;
  if (!renderer || !renderer->readPixels(texture_->target(), image.rgba, image.width, image.height))
    return std::nullopt;
  // The renderer delivers the bottom row first, while an Image handed out here starts at the top.
  image.flipRows();
  return image;
}

bool RenderTextureNode::saveToPng(const std::string& path) {
  const std::optional<Image> image = readPixels();
  return image && image->writePng(path);
}

}  // namespace engine
