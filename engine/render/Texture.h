// A picture on the GPU: a renderer texture id with its size in pixels, shared by the nodes that show it
// and freed when the last of them lets go. Pixels are premultiplied RGBA8 and sampled with linear
// filtering. A texture that outlives its renderer keeps its size but draws nothing.
#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture : public Ref {
 public:
  // Null when the renderer cannot make the texture (bad size, above the driver's limit).
  static RefPtr<Texture> create(Renderer& renderer, int width, int height, const uint8_t* rgba);
  static RefPtr<Texture> fromImage(Renderer& renderer, const Image& image);
  // The texture of an offscreen target, which it keeps: the target goes when the last holder of its
  // texture lets go, so pictures showing it never outlive it.
  static RefPtr<Texture> ofTarget(Renderer& renderer, TargetId target, int width, int height);

  ~Texture() override;

  // 0 once the renderer is gone.
  TextureId id() const;
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {float(width_), float(height_)}; }
  // Whether this texture was made by that renderer and the renderer still exists.
  bool belongsTo(const Renderer& renderer) const { return liveRenderer() == &renderer; }
  // The renderer that made it, or null once that renderer is gone.
  Renderer* liveRenderer() const { return lifetime_.expired() ? nullptr : renderer_; }
  TargetId target() const { return target_; }
  // Replaces a rectangle of premultiplied pixels (rows top to bottom).
  bool update(int x, int y, int width, int height, const uint8_t* rgba);

 private:
  Texture(Renderer& renderer, TextureId id, TargetId target, int width, int height);

  Renderer* renderer_;
  std::weak_ptr<const void> lifetime_;
  TextureId id_;
  int width_;
  int height_;
  TargetId target_;  // 0 unless this is a target's texture
};

}  // namespace engine
