// Bitmap-font label: character images from the page pictures, placed from the .fnt offsets.
#include "engine/text/BitmapFontLabel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"
#include "engine/text/FontLibrary.h"

namespace engine {

RefPtr<BitmapFontLabel> BitmapFontLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  RefPtr<BitmapFontLabel> label = makeRef<BitmapFontLabel>();
  label->batchSettings([&] {
    label->setFontFile(fontFile);
    label->configure(text, fontSize, dimensions, hAlign, vAlign);
  });
  return label;
}

void BitmapFontLabel::setFontFile(const std::string& path) {
  // The same path is ignored once its font has been fetched. Otherwise the path is only noted, and
  // refreshFont() does the loading.
  if (path == fontFile_ && !fontDirty_) return;
  fontFile_ = path;
  fontDirty_ = true;
  invalidateLayout();
}

void BitmapFontLabel::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  invalidateLayout();
}

float BitmapFontLabel::scale() const {
  // Size 48 with a font drawn at 32 gives 1.5. No font or no size set gives 1.
  return font_ != nullptr && fontSize_ > 0 && font_->size() > 0 ? fontSize_ / static_cast<float>(font_->size()) : 1.0f;
}

// Returns true whenever the font was fetched anew, even if that left font_ null. The flag is
// cleared first, so a failed load is not retried until a path is set again.
bool BitmapFontLabel::refreshFont() {
  if (!fontDirty_) return false;
  fontDirty_ = false;
  font_ = fontFile_.empty() ? nullptr : FontLibrary::shared().bitmapFont(fontFile_);
  pages_.clear();
  if (font_ != nullptr) {
    for (const std::string& page : font_->pages()) {
      RefPtr<Texture> texture = TextureStore::shared().get(page);
      if (!texture) log("moqLog:Image Cant Find - %s", page.c_str());
      // A missing picture is stored as null, because characters find their page by its position in
      // this list.
      pages_.push_back(std::move(texture));
    }
  }
  return true;
}

void BitmapFontLabel::shape(const std::u32string& text, ShapedText& out) {
  if (font_ == nullptr) {
    out = ShapedText();
    // Without a font every character counts as missing.
    out.missing = text.size();
    return;
  }
  font_->shapeInto(text, scale(), out);
}

void BitmapFontLabel::buildGlyphs(QuadMesh& mesh) {
  if (font_ == nullptr) return;
  const float s = scale();
  const LaidOutText& layout = currentLayout();
  // Adds one quad per visible glyph, moved by `offset`, so shadow and text share the same
  // placement.
  const auto layer = [&](Vec2 offset, Color4B color) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
      const BitmapFontChar* image = font_->find(glyph.glyph);
      // A space usually has an advance but no image.
      if (image == nullptr || image->width == 0 || image->height == 0) continue;
      const Texture* page = pages_[static_cast<size_t>(image->page)].get();
      if (page == nullptr || page->width() <= 0 || page->height() <= 0) continue;
      // yoffset runs down from the line's top; base is the baseline's distance from that top.
      const float top = glyph.y + static_cast<float>(font_->base() - image->yoffset) * s;
      // y runs upwards, so the rectangle starts at its bottom edge. With glyph.y 100, base 32,
      // yoffset 8, height 20 and scale 0.5, the top is 112 and the bottom 102.
      const Rect rect(glyph.x + static_cast<float>(image->xoffset) * s, top - static_cast<float>(image->height) * s,
                      static_cast<float>(image->width) * s, static_cast<float>(image->height) * s);
      const float w = static_cast<float>(page->width()), h = static_cast<float>(page->height());
      // Divides by the loaded texture's real size, not the font's scaleW and scaleH: x 64 on a 256
      // wide page gives 0.25.
      const Rect uv(static_cast<float>(image->x) / w, static_cast<float>(image->y) / h,
                    static_cast<float>(image->width) / w, static_cast<float>(image->height) / h);
      QuadMesh::Source source;
      source.texture = page->id();
      mesh.addQuad(source, rect, uv, color, shear(), glyph.y);
    }
  };
  // The shadow goes in first so that the text lies over it.
  if (hasShadow()) layer(shadowOffset(), shadowColor());
  layer({}, textColor());
}

TextLineMetrics BitmapFontLabel::lineMetrics() const {
  TextLineMetrics metrics;
  if (font_ == nullptr) return metrics;
  const float s = scale();
  metrics.ascender = static_cast<float>(font_->base()) * s;
  // A sixteenth of the line height, but at least 1: a scaled height of 40 gives 2.5.
  metrics.thickness = std::max(1.0f, static_cast<float>(font_->lineHeight()) * s / 16.0f);
  // Halfway into the space below the baseline: line height 40 and base 32 give 4 at scale 1.
  metrics.underlinePosition = static_cast<float>(font_->lineHeight() - font_->base()) * s / 2.0f;
  return metrics;
}

}  // namespace engine
