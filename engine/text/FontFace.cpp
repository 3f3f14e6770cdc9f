// Opening faces with FreeType and keeping one sized instance per pixel size.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& fullPath, int faceIndex) {
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Face(library, fullPath.c_str(), faceIndex, &face);
  if (error != 0) {
    log("Font Cant Open - %s face %d (FreeType error %d)", fullPath.c_str(), faceIndex, error);
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(library, fullPath, faceIndex, face));
}

FontFace::FontFace(FT_Library library, std::string path, int faceIndex, FT_Face face)
    : library_(library), path_(std::move(path)), faceIndex_(faceIndex), face_(face) {}

FontFace::~FontFace() {
  sizes_.clear();
  FT_Done_Face(face_);
}

std::string FontFace::familyName() const {
  return face_->family_name != nullptr ? face_->family_name : std::string();
}

bool FontFace::hasGlyph(char32_t codePoint) const {
  return FT_Get_Char_Index(face_, codePoint) != 0;
}

SizedFont* FontFace::atSize(float pixelSize) {
  if (!std::isfinite(pixelSize)) pixelSize = 1.0f;
  pixelSize = std::clamp(pixelSize, 1.0f, SizedFont::kMaxPixelSize);
  const int key = static_cast<int>(std::lround(pixelSize * 64.0f));
  auto it = sizes_.find(key);
  if (it == sizes_.end()) {
    it = sizes_.emplace(key, SizedFont::create(library_, path_, faceIndex_, static_cast<float>(key) / 64.0f)).first;
  }
  return it->second.get();
}

}  // namespace engine
