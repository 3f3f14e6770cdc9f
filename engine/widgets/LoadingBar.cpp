// Loading bar: one quad cropped in both position and texture coordinates.
#include "engine/widgets/LoadingBar.h"

namespace engine::ui {

// Draws a picture as one quad whose rectangle and texture range shrink together with the percent,
// so the picture is cropped, not squeezed.
void LoadingBar::setDirection(BarDirection direction) {
  direction_ = direction == BarDirection::RightToLeft ? direction : BarDirection::LeftToRight;
}

Rect LoadingBar::shownRect() const {
  const Size size = contentSize();
  const float width = size.width * percent_ / 100.0f;
  // At 25 percent of a box 200 wide, RightToLeft gives width 50 from 150; the texture range then
  // starts at 0.75 and spans 0.25.
  const float left = direction_ == BarDirection::LeftToRight ? 0.0f : size.width - width;
  return {left, 0, width, size.height};
}

void LoadingBar::draw(DrawContext& context) {
  const Rect shown = shownRect();
  // A positive shown width implies a positive box width, which the divisions below rely on.
  if (!texture_ || shown.size.width <= 0 || shown.size.height <= 0) return;
  const TextureId id = texture_->id();
  if (id == 0) return;
  const Size size = contentSize();
  QuadMesh::Source source;
  source.texture = id;
  mesh_.clear();
  mesh_.addQuad(source, shown, Rect(shown.minX() / size.width, 0, shown.size.width / size.width, 1),
                {255, 255, 255, 255});
  mesh_.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine::ui
