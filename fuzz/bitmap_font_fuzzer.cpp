// fuzz: -max_len=16384
// Feeds arbitrary text to the .fnt parser and shapes a string with whatever font comes out. The parser
// must accept or refuse without reading out of bounds, and an accepted font must hold its own promises:
// every character on an existing page.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto font = engine::BitmapFont::parse(text, "fonts/", &error);
  if (!font) return 0;
  for (char32_t c = 0; c < 256; ++c) {
    const engine::BitmapFontChar* image = font->find(c);
    if (image != nullptr && (image->page < 0 || static_cast<size_t>(image->page) >= font->pages().size())) {
      std::abort();
    }
  }
  font->shape(U"0123456789 AV\n+-", 1.5f);
  return 0;
}
