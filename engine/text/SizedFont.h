// A face at one pixel size: its line metrics, its HarfBuzz font for shaping, and the glyph atlas that
// holds every glyph image rasterised at this size. Bold is FreeType emboldening, an outline is the glyph
// stroked with FT_Stroker and filled, a shadow image is the glyph (with its outline) box-blurred.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/GlyphAtlas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;
typedef struct hb_face_t hb_face_t;

namespace engine {

// Which image of a glyph is wanted.
struct GlyphStyle {
  static constexpr int kMaxOutline = 32;
  static constexpr int kMaxBlur = 32;

  bool bold = false;
  uint8_t outline = 0;  // stroke width in pixels; the image covers glyph and stroke
  uint8_t blur = 0;     // box-blur radius in pixels

  // Clamped to what the atlas keys can hold.
  static GlyphStyle make(bool bold, int outline, int blur);
  uint64_t key(uint32_t glyph) const;
};

class SizedFont {
 public:
  static constexpr float kMaxPixelSize = 512.0f;

  static std::unique_ptr<SizedFont> create(FT_Library library, hb_face_t* hbFace, const std::string& path,
                                           int faceIndex, float pixelSize);
  ~SizedFont();
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  const std::string& path() const { return path_; }
  int faceIndex() const { return faceIndex_; }
  float pixelSize() const { return pixelSize_; }
  float ascender() const { return ascender_; }    // above the baseline, positive
  float descender() const { return descender_; }  // below the baseline, positive
  float lineHeight() const { return lineHeight_; }
  float underlinePosition() const { return underlinePosition_; }  // below the baseline, positive
  float underlineThickness() const { return underlineThickness_; }
  // What emboldening adds to every advance.
  float boldExtra() const { return boldStrength_ / 64.0f; }

  hb_font_t* hbFont() const { return hbFont_; }

  // The image of a glyph in this font's atlas, rasterised on first use. Never null: a glyph FreeType
  // cannot render gets an empty entry, so it is not tried again.
  const GlyphAtlas::Entry& glyph(uint32_t glyphIndex, GlyphStyle style);
  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  SizedFont(FT_Library library, FT_Face face, hb_face_t* hbFace, std::string path, int faceIndex, float pixelSize);
  GlyphBitmap rasterise(uint32_t glyphIndex, GlyphStyle style);

  FT_Library library_;
  FT_Face face_;
  std::string path_;
  int faceIndex_;
  hb_font_t* hbFont_ = nullptr;
  float pixelSize_;
  float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
  float underlinePosition_ = 0, underlineThickness_ = 1;
  long boldStrength_ = 0;  // 26.6 pixels
  GlyphAtlas atlas_;
  // The entries looked up last, by key: labels draw the same few glyphs over and over.
  struct Recent {
    uint64_t key = ~uint64_t(0);
    const GlyphAtlas::Entry* entry = nullptr;
  };
  std::array<Recent, 128> recent_{};
};

}  // namespace engine
