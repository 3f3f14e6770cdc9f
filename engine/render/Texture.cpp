#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(Renderer& renderer, TextureId id, int width, int height, bool owned)
    : renderer_(&renderer), lifetime_(renderer.lifetime()), id_(id), width_(width), height_(height), owned_(owned) {}

RefPtr<Texture> Texture::create(Renderer& renderer, int width, int height, const uint8_t* rgba) {
  const TextureId id = renderer.createTexture(width, height, rgba);
  if (!id) return nullptr;
  return RefPtr<Texture>(new Texture(renderer, id, width, height, true));
}

RefPtr<Texture> Texture::fromImage(Renderer& renderer, const Image& image) {
  if (image.empty()) return nullptr;
  return create(renderer, image.width, image.height, image.rgba.data());
}

RefPtr<Texture> Texture::borrow(Renderer& renderer, TextureId id, int width, int height) {
  if (!id) return nullptr;
  return RefPtr<Texture>(new Texture(renderer, id, width, height, false));
}

Texture::~Texture() {
  if (Renderer* renderer = liveRenderer(); renderer && owned_) renderer->destroyTexture(id_);
}

Renderer* Texture::liveRenderer() const {
  return lifetime_.expired() ? nullptr : renderer_;
}

TextureId Texture::id() const {
  return liveRenderer() ? id_ : 0;
}

bool Texture::belongsTo(const Renderer& renderer) const {
  return liveRenderer() == &renderer;
}

bool Texture::update(int x, int y, int width, int height, const uint8_t* rgba) {
  Renderer* renderer = liveRenderer();
  return renderer && renderer->updateTexture(id_, x, y, width, height, rgba);
}

}  // namespace engine
