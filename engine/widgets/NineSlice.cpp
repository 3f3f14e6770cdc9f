// Nine-slice: three columns and three rows; when the size asked for is smaller than the two caps, the
// caps shrink in proportion and the centre vanishes, so nothing is drawn inside out.
#include "engine/widgets/NineSlice.h"

#include <algorithm>

#include "engine/render/TextureStore.h"

namespace engine::ui {

// Draws a picture as up to nine quads, cut by the cap insets in picture pixels and laid out over
// the node's current content size. Setting the texture also sets the content size, so a stretched
// size has to be given afterwards. Cuts and target rectangles are worked out again on each draw
// from the texture, insets and size, so changing one of these needs no further call. Without a
// texture there are no slices and nothing is drawn.
RefPtr<NineSlice> NineSlice::create(const std::string& picture) {
  RefPtr<Texture> texture = TextureStore::shared().get(picture);
  if (!texture) return nullptr;
  return createWithTexture(std::move(texture));
}

RefPtr<NineSlice> NineSlice::createWithTexture(RefPtr<Texture> texture) {
  RefPtr<NineSlice> slice = makeRef<NineSlice>();
  slice->setTexture(std::move(texture));
  return slice;
}

void NineSlice::setTexture(RefPtr<Texture> texture) {
  texture_ = std::move(texture);
  setContentSize(texture_ ? texture_->size() : Size());
}

void NineSlice::setCapInsets(Rect insets) {
  insets_ = insets;
}

Rect NineSlice::effectiveInsets() const {
  if (!texture_) return {};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // One empty dimension is enough to drop the insets on both axes: a 90 by 60 picture then gets a
  // centre of 30 by 20 at (30, 20).
  if (insets_.size.width <= 0 || insets_.size.height <= 0) return {w / 3, h / 3, w / 3, h / 3};
  // Insets reaching outside the picture are cut to it.
  const float x0 = std::clamp(insets_.minX(), 0.0f, w), x1 = std::clamp(insets_.maxX(), x0, w);
  // The far edge is clamped from the near edge up, not from 0, so the centre cannot get a negative
  // size.
  const float y0 = std::clamp(insets_.minY(), 0.0f, h), y1 = std::clamp(insets_.maxY(), y0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<NineSlice::Slice> NineSlice::slices() const {
  std::vector<Slice> out;
  if (!texture_) return out;
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  const Rect centre = effectiveInsets();
  // Source columns and rows (picture pixels, rows from the top).
  const float srcX[4] = {0, centre.minX(), centre.maxX(), w};
  const float srcY[4] = {0, centre.minY(), centre.maxY(), h};
  const Size size = contentSize();
  // Places the four cut lines along one axis. With total 30 and caps of 20 and 40, shrink is 0.5
  // and the lines fall at 0, 10, 10 and 30: the caps keep their proportion and the centre has no
  // width.
  const auto split = [](float total, float first, float last, float(&out)[4]) {
    const float caps = first + last;
    const float shrink = caps > total && caps > 0 ? total / caps : 1.0f;
    out[0] = 0;
    out[1] = first * shrink;
    out[2] = total - last * shrink;
    out[3] = total;
  };
  float dstX[4], dstY[4];  // dstY from the bottom
  split(size.width, srcX[1], w - srcX[2], dstX);
  // Target rows count from the bottom and picture rows from the top, so the bottom cap is passed
  // first here and the top cap last.
  split(size.height, h - srcY[2], srcY[1], dstY);
  for (int row = 0; row < 3; ++row) {  // from the bottom: picture rows 2, 1, 0
    for (int col = 0; col < 3; ++col) {
      Slice slice;
      slice.target = Rect(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
      const int srcRow = 2 - row;
      slice.source = Rect(srcX[col], srcY[srcRow], srcX[col + 1] - srcX[col], srcY[srcRow + 1] - srcY[srcRow]);
      // Drops a centre squeezed to nothing and caps that the insets leave empty, so the result may
      // hold fewer than nine slices and its index does not identify a position.
      if (slice.target.size.width > 0 && slice.target.size.height > 0 && slice.source.size.width > 0 &&
          slice.source.size.height > 0) {
        out.push_back(slice);
      }
    }
  }
  return out;
}

void NineSlice::draw(DrawContext& context) {
  if (!texture_) return;
  const TextureId id = texture_->id();
  if (id == 0) return;
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  QuadMesh::Source source;
  source.texture = id;
  mesh_.clear();
  for (const Slice& slice : slices()) {
    const Rect uv(slice.source.minX() / w, slice.source.minY() / h, slice.source.size.width / w,
                  slice.source.size.height / h);
    mesh_.addQuad(source, slice.target, uv, {255, 255, 255, 255});
  }
  mesh_.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine::ui
