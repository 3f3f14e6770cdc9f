// Where shaped text may and must break into lines: at newlines always; when a wrap width is set, after
// spaces, around Chinese, Japanese and Korean characters (except before closing and after opening
// punctuation), and inside a word only when the word alone is wider than the line.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/ShapedText.h"

namespace engine {

struct LinePiece {
  size_t begin = 0;  // glyph range of the line, newline glyph excluded
  size_t end = 0;
  float width = 0;  // without trailing spaces and without the extra kerning after the last glyph
  bool endsWithNewline = false;
};

class LineBreaker {
 public:
  // wrapWidth <= 0 breaks at newlines only. firstLineWidth is the room left on the first line (a rich-text
  // row that already holds something); when the first word does not fit there, the first piece is empty,
  // meaning "start on a new row". Always at least one piece.
  static std::vector<LinePiece> split(std::u32string_view text, const std::vector<ShapedGlyph>& glyphs,
                                      float extraKerning, float wrapWidth, float firstLineWidth);
  static void splitInto(std::u32string_view text, const std::vector<ShapedGlyph>& glyphs, float extraKerning,
                        float wrapWidth, float firstLineWidth, std::vector<LinePiece>& pieces);
  static bool canBreakBetween(char32_t before, char32_t after);
  static bool isWide(char32_t c);
};

}  // namespace engine
