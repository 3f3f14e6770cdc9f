// Opening faces with FreeType and keeping one sized instance per pixel size.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Opens the file twice, once for FreeType and once for HarfBuzz; the FontFace then owns both
// handles.
std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& fullPath, int faceIndex) {
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Face(library, fullPath.c_str(), faceIndex, &face);
  if (error != 0) {
    log("Font Cant Open - %s face %d (FreeType error %d)", fullPath.c_str(), faceIndex, error);
    return nullptr;
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(fullPath.c_str());
  if (blob == nullptr) {
    log("Font Cant Open - %s face %d (unreadable)", fullPath.c_str(), faceIndex);
    FT_Done_Face(face);
    return nullptr;
  }
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // The HarfBuzz face holds its own reference to the blob, so ours can go.
  hb_blob_destroy(blob);
  return std::unique_ptr<FontFace>(new FontFace(library, fullPath, faceIndex, face, hbFace));
}

FontFace::FontFace(FT_Library library, std::string path, int faceIndex, FT_Face face, hb_face_t* hbFace)
    : library_(library), path_(std::move(path)), faceIndex_(faceIndex), face_(face), hbFace_(hbFace) {}

FontFace::~FontFace() {
  // The sized fonts were created from hbFace_, so they go before the faces are released.
  sizes_.clear();
  hb_face_destroy(hbFace_);
  FT_Done_Face(face_);
}

std::string FontFace::familyName() const {
  return face_->family_name != nullptr ? face_->family_name : std::string();
}

bool FontFace::hasGlyph(char32_t codePoint) const {
  if (codePoint >= latinCoverage_.size()) return FT_Get_Char_Index(face_, codePoint) != 0;
  uint8_t& known = latinCoverage_[codePoint];
  // 0 means not asked yet, 2 known absent, 3 known present.
  if (known == 0) known = FT_Get_Char_Index(face_, codePoint) != 0 ? 3 : 2;
  return known == 3;
}

SizedFont* FontFace::atSize(float pixelSize) {
  // NaN would pass through the clamp and make the rounding below meaningless.
  if (!std::isfinite(pixelSize)) pixelSize = 1.0f;
  pixelSize = std::clamp(pixelSize, 1.0f, SizedFont::kMaxPixelSize);
  // Sizes that round to the same 1/64 pixel share one instance: 12.3 becomes key 787, created at
  // 12.296875.
  const int key = static_cast<int>(std::lround(pixelSize * 64.0f));
  auto it = sizes_.find(key);
  if (it == sizes_.end()) {
    // A null result is stored too, so a refused size is not tried again.
    it = sizes_.emplace(key, SizedFont::create(library_, hbFace_, path_, faceIndex_, static_cast<float>(key) / 64.0f))
             .first;
  }
  return it->second.get();
}

}  // namespace engine
