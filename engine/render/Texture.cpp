/*
 * Ties a GPU texture's life to a reference-counted object that may outlive its renderer. Calls to
 * the renderer after construction go through liveRenderer(), which checks a weak handle before
 * giving out the raw pointer.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(Renderer& renderer, TextureId id, TargetId target, int width, int height)
    : renderer_(&renderer), lifetime_(renderer.lifetime()), id_(id), width_(width), height_(height), target_(target) {}

RefPtr<Texture> Texture::create(Renderer& renderer, int width, int height, const uint8_t* rgba) {
  const TextureId id = renderer.createTexture(width, height, rgba);
  if (!id) return nullptr;
  return RefPtr<Texture>(new Texture(renderer, id, 0, width, height));
}

RefPtr<Texture> Texture::fromImage(Renderer& renderer, const Image& image) {
  if (image.empty()) return nullptr;
  return create(renderer, image.width, image.height, image.rgba.data());
}

RefPtr<Texture> Texture::ofTarget(Renderer& renderer, TargetId target, int width, int height) {
  // On failure no Texture takes the target over, so it stays with the caller.
  const TextureId id = renderer.targetTexture(target);
  if (!id) return nullptr;
  return RefPtr<Texture>(new Texture(renderer, id, target, width, height));
}

Texture::~Texture() {
  Renderer* renderer = liveRenderer();
  if (!renderer) return;
  // A target's texture is released through its target, and a plain one by its own id. With the
  // renderer gone, neither id may be used and nothing is called.
  if (target_) {
    renderer->destroyTarget(target_);
  } else {
    renderer->destroyTexture(id_);
  }
}

TextureId Texture::id() const {
  return liveRenderer() ? id_ : 0;
}

bool Texture::update(int x, int y, int width, int height, const uint8_t* rgba) {
  Renderer* renderer = liveRenderer();
  return renderer && renderer->updateTexture(id_, x, y, width, height, rgba);
}

}  // namespace engine
