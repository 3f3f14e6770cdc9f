// fuzz: -max_len=32768
// Opens fuzz input as a TrueType or OpenType font, as the game opens fonts that content names, shapes
// a text of several scripts with it and draws every glyph it gives, plain, bold, outlined and blurred.
// Every glyph must point at a character of the text and at a font of the result, and every image must
// lie inside its atlas page.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/text/FontFace.h"
#include "engine/text/SizedFont.h"
#include "engine/text/TextShaper.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/Scratch.h"

namespace {

constexpr std::u32string_view kText = U"AVa ffi fl 0123\n\u00c4e\u0301 \u6f22\u5b57 \U0001F600\tx";

FT_Library library() {
  static FT_Library shared = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) std::abort();
    return made;
  }();
  return shared;
}

// Faces are opened from files.
const std::string& fontPath() {
  static const std::string path = fuzz::scratchFolder("font") + "/font.ttf";
  return path;
}

void checkImage(const engine::SizedFont& font, const engine::GlyphAtlas::Entry& entry) {
  if (entry.width == 0 || entry.height == 0) return;
  const auto& pages = font.atlas().pages();
  if (entry.page >= pages.size()) std::abort();
  const int side = pages[entry.page].size;
  if (entry.x + entry.width > side || entry.y + entry.height > side) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceLog();
  {
    std::ofstream out(fontPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const int faceIndex = size > 0 ? data[size - 1] % 2 : 0;
  const std::unique_ptr<engine::FontFace> face = engine::FontFace::open(library(), fontPath(), faceIndex);
  if (!face) return 0;
  face->familyName();
  for (char32_t c : kText) face->hasGlyph(c);

  engine::TextShaper shaper;
  for (const float pixelSize : {12.0f, 37.5f}) {
    const bool bold = pixelSize > 20;
    const engine::ShapedText shaped = shaper.shape(kText, {face.get()}, pixelSize, bold);
    if (shaped.missing > kText.size()) std::abort();
    for (const engine::ShapedGlyph& glyph : shaped.glyphs) {
      if (glyph.cluster >= kText.size() || glyph.font >= shaped.fonts.size()) std::abort();
      if (glyph.flags & engine::ShapedGlyph::kNewline) continue;
      engine::SizedFont& font = *shaped.fonts[glyph.font];
      for (const engine::GlyphStyle style :
           {engine::GlyphStyle::make(bold, 0, 0), engine::GlyphStyle::make(false, 2, 0),
            engine::GlyphStyle::make(false, 1, 3)})
        checkImage(font, font.glyph(glyph.glyph, style));
    }
  }
  return 0;
}
