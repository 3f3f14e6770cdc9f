// Lines of shaped text placed in a box: wrapping by width, extra kerning, line spacing, horizontal and
// vertical alignment. Positions are in pixels with y growing upward from the box's bottom-left corner,
// as nodes draw them; each glyph stands at its pen position on its line's baseline.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/ShapedText.h"

namespace engine {

enum class TextHAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Center, Bottom };

struct TextLayoutParams {
  float wrapWidth = 0;  // 0: one line per newline
  float boxWidth = 0;   // 0: the wrap width when there is one, else the widest line
  float boxHeight = 0;  // 0: the height of the lines
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  float extraKerning = 0;  // added after every glyph
  float lineSpacing = 0;   // added between lines

  bool operator==(const TextLayoutParams&) const = default;
};

struct PlacedGlyph {
  uint32_t glyph = 0;
  uint16_t font = 0;
  uint16_t line = 0;
  float x = 0;  // pen position
  float y = 0;  // baseline
  uint32_t cluster = 0;
};

struct TextLine {
  float left = 0;
  float width = 0;
  float baseline = 0;
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
};

struct LaidOutText {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0;
  float height = 0;
  float ascender = 0;
  float descender = 0;
};

class TextLayout {
 public:
  static LaidOutText layout(std::u32string_view text, const ShapedText& shaped, const TextLayoutParams& params);
  // The same into an existing result, reusing its storage (labels that change every frame).
  static void layoutInto(std::u32string_view text, const ShapedText& shaped, const TextLayoutParams& params,
                         LaidOutText& out);
};

}  // namespace engine
