// Rasterising glyph variants with FreeType.
#include "engine/text/SizedFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Renders glyph images at one pixel size and caches them by glyph and style. create opens and
// scales a FreeType face, then the constructor reads its metrics and builds a HarfBuzz font at the
// same scale. glyph looks in a small table of recent entries, then in the atlas, and rasterises
// only when both miss. The FreeType library must outlive the font, because rasterising and closing
// the face both depend on it.
GlyphStyle GlyphStyle::make(bool bold, int outline, int blur) {
  GlyphStyle style;
  style.bold = bold;
  style.outline = static_cast<uint8_t>(std::clamp(outline, 0, kMaxOutline));
  style.blur = static_cast<uint8_t>(std::clamp(blur, 0, kMaxBlur));
  return style;
}

uint64_t GlyphStyle::key(uint32_t glyph) const {
  // The glyph takes bits 0 to 31, outline 32 to 39, blur 40 to 47 and bold bit 48, so no two
  // variants share a key.
  return uint64_t(glyph) | (uint64_t(outline) << 32) | (uint64_t(blur) << 40) | (uint64_t(bold ? 1 : 0) << 48);
}

std::unique_ptr<SizedFont> SizedFont::create(FT_Library library, hb_face_t* hbFace, const std::string& path,
                                             int faceIndex, float pixelSize) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) {
    log("Font Cant Open - %s face %d", path.c_str(), faceIndex);
    return nullptr;
  }
  // FreeType sizes are in 1/64 units: 20.5 pixels become 1312. At the 72 dpi passed below, a point
  // equals a pixel.
  const auto size26 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
  if (FT_Set_Char_Size(face, 0, size26, 72, 72) != 0) {
    log("Font size %.2f refused by %s", static_cast<double>(pixelSize), path.c_str());
    // No SizedFont owns the face yet, so it must be closed here. After a successful create the
    // destructor closes it.
    FT_Done_Face(face);
    return nullptr;
  }
  return std::unique_ptr<SizedFont>(new SizedFont(library, face, hbFace, path, faceIndex, pixelSize));
}

SizedFont::SizedFont(FT_Library library, FT_Face face, hb_face_t* hbFace, std::string path, int faceIndex,
                     float pixelSize)
    : library_(library), face_(face), path_(std::move(path)), faceIndex_(faceIndex), pixelSize_(pixelSize) {
  const FT_Size_Metrics& metrics = face_->size->metrics;
  ascender_ = static_cast<float>(metrics.ascender) / 64.0f;
  // FreeType gives the descender as negative below the baseline; -320 becomes 5 pixels.
  descender_ = -static_cast<float>(metrics.descender) / 64.0f;
  lineHeight_ = static_cast<float>(metrics.height) / 64.0f;
  if (FT_IS_SCALABLE(face_)) {
    underlinePosition_ = -static_cast<float>(FT_MulFix(face_->underline_position, metrics.y_scale)) / 64.0f;
    underlineThickness_ =
        std::max(1.0f, static_cast<float>(FT_MulFix(face_->underline_thickness, metrics.y_scale)) / 64.0f);
    // One 24th of the em: at 24 pixels the em is 1536 units, so the strength is 64, or one pixel.
    boldStrength_ = FT_MulFix(face_->units_per_EM, metrics.y_scale) / 24;
  } else {
    // A face without scalable outlines gets its underline halfway down the descender, and keeps
    // the default thickness of 1 and bold strength of 0.
    underlinePosition_ = descender_ / 2.0f;
  }
  hbFont_ = hb_font_create(hbFace);
  const int scale = static_cast<int>(std::lround(pixelSize * 64.0f));  // positions come back in 26.6 pixels
  hb_font_set_scale(hbFont_, scale, scale);
}

SizedFont::~SizedFont() {
  hb_font_destroy(hbFont_);
  FT_Done_Face(face_);
}

const GlyphAtlas::Entry& SizedFont::glyph(uint32_t glyphIndex, GlyphStyle style) {
  const uint64_t key = style.key(glyphIndex);
  // Each key has one slot. The shift brings the outline width down to bit 3, so glyph 65 uses slot
  // 65 plain and slot 81 with outline 2.
  Recent& recent = recent_[(key ^ (key >> 29)) % recent_.size()];
  // Unused slots hold an all-ones key, which no real key equals because bits above 48 are zero.
  if (recent.key == key) return *recent.entry;
  const GlyphAtlas::Entry* entry = atlas_.find(key);
  if (entry == nullptr) entry = atlas_.insert(key, rasterise(glyphIndex, style));
  recent.key = key;
  // The pointer is kept across later inserts, so the atlas must not move its entries.
  recent.entry = entry;
  return *entry;
}

GlyphBitmap SizedFont::rasterise(uint32_t glyphIndex, GlyphStyle style) {
  GlyphBitmap out;
  // Embedded bitmaps are refused because emboldening and stroking need an outline.
  if (FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return out;
  FT_GlyphSlot slot = face_->glyph;
  if (style.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, boldStrength_);
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return out;
  if (style.outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library_, &stroker) == 0) {
      // The stroker radius is in 1/64 pixels: outline 3 becomes 192.
      FT_Stroker_Set(stroker, static_cast<FT_Fixed>(style.outline) * 64, FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
      // The outer border alone, filled, covers the glyph and its stroke.
      FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
      FT_Stroker_Done(stroker);
    }
  }
  // On success the bitmap replaces the glyph and the old one is freed; on failure the old one
  // stays. Either way exactly one glyph is left to release below.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      out.width = static_cast<int>(bitmap.width);
      out.height = static_cast<int>(bitmap.rows);
      out.left = bitmapGlyph->left;
      out.top = bitmapGlyph->top;
      out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
      for (int row = 0; row < out.height; ++row) {
        // Rows are copied one at a time because the pitch may include padding beyond the width.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, out.width, out.pixels.begin() + static_cast<ptrdiff_t>(row) * out.width);
      }
    }
  }
  FT_Done_Glyph(glyph);
  out.blur(style.blur);
  return out;
}

}  // namespace engine
