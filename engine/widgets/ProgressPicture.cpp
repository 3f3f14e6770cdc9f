// The picture and percent of the bars.
#include "engine/widgets/ProgressPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureStore.h"

namespace engine::ui {

// Holds the texture and percent that the bars draw from; setting a texture also resizes the node
// to it.
RefPtr<Texture> ProgressPicture::load(const std::string& picture) {
  return TextureStore::shared().get(picture);
}

void ProgressPicture::setTexture(RefPtr<Texture> texture) {
  texture_ = std::move(texture);
  setContentSize(texture_ ? texture_->size() : Size());
}

void ProgressPicture::setPercent(float percent) {
  // The finite check comes first because std::clamp would let NaN through; infinity becomes 0 too.
  percent_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

}  // namespace engine::ui
