// Face and bitmap-font caches and the fallback chain.
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/GlyphTextures.h"

namespace engine {

FontLibrary& FontLibrary::shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : shaper_(std::make_unique<TextShaper>()) {
  FT_Library library = nullptr;
  // On failure library_ stays null and face() returns null for every path; bitmap fonts still
  // work.
  if (FT_Init_FreeType(&library) != 0) log("FreeType cannot start; no TrueType text will show");
  library_ = library;
}

FontLibrary::~FontLibrary() {
  // Faces must be released while the FreeType library they came from is still alive.
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::string FontLibrary::resolve(const std::string& path) const {
  return Assets::shared().fullPath(path);
}

// Opens each path and face index once. A failure is cached as null, so a missing font is searched
// for and logged once, until reset().
FontFace* FontLibrary::face(const std::string& path, int faceIndex) {
  if (path.empty() || library_ == nullptr) return nullptr;
  const auto key = std::make_pair(path, faceIndex);
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    std::unique_ptr<FontFace> opened;
    const std::string full = resolve(path);
    if (full.empty()) {
      log("Font Cant Find - %s", path.c_str());
    } else {
      opened = FontFace::open(static_cast<FT_Library>(library_), full, faceIndex);
    }
    it = faces_.emplace(key, std::move(opened)).first;
  }
  return it->second.get();
}

const BitmapFont* FontLibrary::bitmapFont(const std::string& path) {
  auto it = bitmapFonts_.find(path);
  // A font that failed to load is remembered as null as well.
  if (it == bitmapFonts_.end()) it = bitmapFonts_.emplace(path, BitmapFont::load(path)).first;
  return it->second.get();
}

int FontLibrary::cjkFaceIndex() const {
  if (language_ == "Tcn") return fallback_.cjkTraditionalFace;
  if (language_ == "JP") return fallback_.cjkJapaneseFace;
  // Any other tag, including an empty one, gets the simplified face.
  return fallback_.cjkSimplifiedFace;
}

// The order is the priority: the requested face, then the Latin fallback, then the CJK one. Faces
// that are unavailable are left out, so the chain can be empty.
FontChain FontLibrary::chain(const std::string& path, int faceIndex) {
  FontChain chain;
  const auto add = [&chain](FontFace* face) {
    if (face == nullptr) return;
    for (FontFace* present : chain) {
      // Comparing pointers is enough, as face() returns the same object for the same path and
      // index.
      if (present == face) return;
    }
    chain.push_back(face);
  };
  add(face(path, faceIndex));
  add(face(fallback_.latinPath, 0));
  add(face(fallback_.cjkPath, cjkFaceIndex()));
  return chain;
}

void FontLibrary::setLanguage(const std::string& tag) {
  if (tag == language_) return;
  language_ = tag;
  // The language picks the CJK face, so chains built earlier may be out of date; the new
  // generation number marks that.
  ++generation_;
}

void FontLibrary::setFallbackFonts(const FallbackFonts& fonts) {
  fallback_ = fonts;
  ++generation_;
}

// Destroys every cached face and bitmap font, so pointers from face(), chain() and bitmapFont()
// must not be used afterwards.
void FontLibrary::reset() {
  GlyphTextures::shared().clear();  // their atlases go with the faces
  faces_.clear();
  bitmapFonts_.clear();
  fallback_ = FallbackFonts();
  language_.clear();
  ++generation_;
}

}  // namespace engine
