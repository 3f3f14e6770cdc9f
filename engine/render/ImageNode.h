// The sprite: a rectangle of a texture (never rotated) drawn as one quad, mirrored on either axis,
// tinted by the node's displayed colour and opacity, with a blend function (premultiplied alpha unless
// set) and an optional program in place of the default position-texture-colour one. Anchored at its
// centre. An empty image node draws nothing until it gets a texture.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

class ImageNode : public Node {
 public:
  static RefPtr<ImageNode> create() { return makeRef<ImageNode>(); }
  // The whole picture at path from the texture store; null when it cannot be loaded.
  static RefPtr<ImageNode> create(const std::string& path);
  // rect is in texture pixels from the top left; an empty rect means the whole texture.
  static RefPtr<ImageNode> createWithTexture(RefPtr<Texture> texture, Rect rect = {});

  ImageNode();

  // Shows the whole texture (or rect) and takes its size as the content size.
  void setTexture(const RefPtr<Texture>& texture, Rect rect = {});
  Texture* texture() const { return texture_.get(); }
  void setTextureRect(Rect rect);
  Rect textureRect() const { return rect_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc blendFunc() const { return blend_; }
  // Null goes back to the default program.
  void setProgram(RefPtr<ShaderProgram> program) { program_ = std::move(program); }
  ShaderProgram* program() const { return program_.get(); }

  void draw(DrawContext& context) override;

 private:
  // What a sprite update writes starts a cache line of its own (the node's first line holds the rest).
  alignas(64) RefPtr<Texture> texture_;
  Rect rect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_ = BlendFunc::premultiplied();
  RefPtr<ShaderProgram> program_;
  DrawCommand command_;
};

}  // namespace engine
