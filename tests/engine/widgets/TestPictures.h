// Plain white pictures of a size, made on a renderer, for widget tests.
#pragma once

#include <vector>

#include "engine/render/Texture.h"

namespace engine::ui {

inline RefPtr<Texture> whitePicture(Renderer& renderer, int width, int height) {
  const std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
  return Texture::create(renderer, width, height, pixels.data());
}

}  // namespace engine::ui
