// One face of a TrueType or OpenType file (a .ttc holds several), opened once. It answers which
// characters it covers, for the fallback chain, and hands out the face at each pixel size asked for.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/text/SizedFont.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_face_t hb_face_t;

namespace engine {

class FontFace {
 public:
  // Null (and the reason logged) when the file cannot be opened as a font or has no such face.
  static std::unique_ptr<FontFace> open(FT_Library library, const std::string& fullPath, int faceIndex);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  int faceIndex() const { return faceIndex_; }
  std::string familyName() const;

  bool hasGlyph(char32_t codePoint) const;
  // The face at a pixel size (clamped to 1..SizedFont::kMaxPixelSize); null when FreeType refuses it.
  SizedFont* atSize(float pixelSize);

 private:
  FontFace(FT_Library library, std::string path, int faceIndex, FT_Face face, hb_face_t* hbFace);

  FT_Library library_;
  std::string path_;
  int faceIndex_;
  FT_Face face_;
  hb_face_t* hbFace_;  // HarfBuzz reads the font tables itself: much faster shaping than through FreeType
  std::map<int, std::unique_ptr<SizedFont>> sizes_;  // by size in 1/64 pixel
  // Coverage of the first 256 code points, asked for on every shaping pass: bit 1 known, bit 0 present.
  mutable std::array<uint8_t, 256> latinCoverage_{};
};

}  // namespace engine
