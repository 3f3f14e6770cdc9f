/*
 * Draws a texture rectangle as one quad. Setting a texture or rectangle stores the pixel rectangle
 * and resizes the node to it; drawing turns that rectangle into texture coordinates, places the
 * corners with the world transform and submits a command object kept between draws.
 */
#include "engine/render/ImageNode.h"

#include <utility>

#include "engine/render/NodeDrawing.h"
#include "engine/render/TextureStore.h"

namespace engine {

ImageNode::ImageNode() {
  setAnchorPoint({0.5f, 0.5f});
}

RefPtr<ImageNode> ImageNode::create(const std::string& path) {
  RefPtr<Texture> texture = TextureStore::shared().get(path);
  if (!texture) return nullptr;
  return createWithTexture(std::move(texture));
}

RefPtr<ImageNode> ImageNode::createWithTexture(RefPtr<Texture> texture, Rect rect) {
  RefPtr<ImageNode> node = create();
  node->setTexture(std::move(texture), rect);
  return node;
}

void ImageNode::setTexture(const RefPtr<Texture>& texture, Rect rect) {
  texture_ = texture;
  // An empty rectangle is replaced before it reaches setTextureRect, which stores what it is
  // given. Without a texture it stays empty and draw returns early.
  if (rect.size.width <= 0 || rect.size.height <= 0) rect = texture_ ? Rect({}, texture_->size()) : Rect();
  setTextureRect(rect);
}

void ImageNode::setTextureRect(Rect rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void ImageNode::draw(DrawContext& context) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  const TextureId texture = texture_->id();
  if (!texture) return;
  resetCommand(command_, context);
  command_.texture = texture;
  command_.blend = blend_;
  applyProgram(command_, program_.get(), programs::kPositionTextureColor);

  const float w = texture_->width(), h = texture_->height();
  // Pixels become fractions of the texture: x from 32 to 64 in a texture 128 wide gives u from
  // 0.25 to 0.5.
  float u0 = rect_.minX() / w, u1 = rect_.maxX() / w;
  float v0 = rect_.minY() / h, v1 = rect_.maxY() / h;  // v0 is the top row of the rectangle
  if (flippedX_) std::swap(u0, u1);
  if (flippedY_) std::swap(v0, v1);
  const Size size = contentSize();
  const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
  // Corners start at the bottom left while v grows downwards from the top row, so the bottom pair
  // takes v1.
  const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
  appendQuad(command_.vertices, command_.indices, worldTransform(), corners, uvs,
             premultipliedColor(displayedColor(), displayedOpacity()));
  context.submit(command_);
}

}  // namespace engine
