// The process-wide font store: the FreeType library, every face opened so far, the bitmap fonts, the
// shaper, and the fallback chain that makes Chinese (simplified and traditional) and Japanese text show
// whatever font content asks for. The chain is the content font, then DejaVu Sans, then the Noto CJK face
// of the current language ("Scn" simplified, "Tcn" traditional, "JP" Japanese).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/BitmapFont.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextShaper.h"

namespace engine {

// Faces tried in order for each character; the first is the one asked for.
using FontChain = std::vector<FontFace*>;

struct FallbackFonts {
  std::string latinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string cjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  int cjkSimplifiedFace = 2;   // "Scn", and any language without a face of its own
  int cjkTraditionalFace = 3;  // "Tcn"
  int cjkJapaneseFace = 0;     // "JP"
};

class FontLibrary {
 public:
  static FontLibrary& shared();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A face by path (through the asset search paths, or absolute). Null when it cannot be opened; the
  // failure is logged once and remembered.
  FontFace* face(const std::string& path, int faceIndex = 0);
  // A bitmap font from its .fnt file, parsed once. Null when missing or malformed.
  const BitmapFont* bitmapFont(const std::string& path);

  // The chain for a content font (may be empty or missing: the chain then starts at DejaVu).
  FontChain chain(const std::string& path, int faceIndex = 0);

  void setLanguage(const std::string& tag);
  const std::string& language() const { return language_; }
  int cjkFaceIndex() const;
  void setFallbackFonts(const FallbackFonts& fonts);
  const FallbackFonts& fallbackFonts() const { return fallback_; }

  // Changes whenever a chain may resolve differently (language, fallback fonts, reset), so labels know
  // to lay out again.
  uint32_t generation() const { return generation_; }

  TextShaper& shaper() { return *shaper_; }

  // Closes every face (and lets their page textures go) and forgets the language and fallback settings
  // (tests).
  void reset();

 private:
  std::string resolve(const std::string& path) const;

  void* library_ = nullptr;  // FT_Library
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
  std::map<std::string, std::unique_ptr<BitmapFont>> bitmapFonts_;
  std::unique_ptr<TextShaper> shaper_;
  FallbackFonts fallback_;
  std::string language_;
  uint32_t generation_ = 1;
};

}  // namespace engine
