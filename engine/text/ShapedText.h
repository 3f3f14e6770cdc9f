// Shaped text: glyphs with their advances in visual order, each pointing back at the character it came
// from. Both TrueType shaping and bitmap-font lookup produce this, and one line breaker lays it out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SizedFont;

struct ShapedGlyph {
  static constexpr uint8_t kNewline = 1;  // a line break: no image, no advance

  uint32_t glyph = 0;  // glyph index in its font, or the character id of a bitmap font
  uint16_t font = 0;   // slot in ShapedText::fonts (TrueType); 0 for bitmap fonts
  uint8_t flags = 0;
  float advance = 0;  // pixels
  float offsetX = 0, offsetY = 0;
  uint32_t cluster = 0;  // index of the first character it stands for
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;
  std::vector<SizedFont*> fonts;  // TrueType only
  size_t missing = 0;             // characters no font had; shown as the first font's empty box or left out
  float ascender = 0;             // the largest of the fonts used, so mixed scripts never overlap lines
  float descender = 0;
  float lineHeight = 0;
};

}  // namespace engine
