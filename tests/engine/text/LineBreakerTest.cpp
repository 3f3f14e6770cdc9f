// Line breaking on synthetic glyphs (every character 10 pixels wide), so the rules are seen without a font.
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Makes one glyph for each character, with its index as the cluster, so glyph and character
// positions agree. A newline gets only its flag and no advance.
ShapedText fixedWidth(const std::u32string& text) {
  ShapedText shaped;
  for (size_t i = 0; i < text.size(); ++i) {
    ShapedGlyph glyph;
    glyph.cluster = static_cast<uint32_t>(i);
    if (text[i] == U'\n') {
      glyph.flags = ShapedGlyph::kNewline;
    } else {
      glyph.glyph = text[i];
      glyph.advance = 10;
    }
    shaped.glyphs.push_back(glyph);
  }
  return shaped;
}

// Splits the text and turns each piece back into UTF-8 for comparison. The wrap width applies to
// every line but the first, which has its own. The widths are added to the vector only when the
// caller passes one.
std::vector<std::string> lines(const std::string& utf8, float wrap, float first, std::vector<float>* widths = nullptr) {
  const std::u32string text = decodeUtf8(utf8);
  const ShapedText shaped = fixedWidth(text);
  std::vector<std::string> out;
  for (const LinePiece& piece : LineBreaker::split(text, shaped.glyphs, 0, wrap, first)) {
    std::u32string line;
    // A piece is a half-open range of glyphs, and the cluster leads from each glyph back to its
    // character. Trailing spaces belong to the piece, but the newline that ends it does not.
    for (size_t g = piece.begin; g < piece.end; ++g) line.push_back(text[shaped.glyphs[g].cluster]);
    out.push_back(encodeUtf8(line));
    if (widths != nullptr) widths->push_back(piece.width);
  }
  return out;
}

// A wrap width of 0 turns wrapping off, so only newlines split the text.
struct Case {
  const char* name;
  const char* text;
  float wrap;
  float first;
  std::vector<std::string> expected;
};

class LineBreakerCases : public testing::TestWithParam<Case> {};

TEST_P(LineBreakerCases, Splits) {
  const Case& c = GetParam();
  EXPECT_EQ(lines(c.text, c.wrap, c.first), c.expected);
}

// Spaces may hang over the edge: "aa   " is 50 wide on a line of 35. A word too long for the first
// line moves down whole if it fits the next, which can leave the first line empty. A word wider
// than a full line is cut, with at least one glyph on each line. The punctuation rules yield in
// the same way: 「文」 needs 30 of 25, so its closing bracket starts a line after all.
INSTANTIATE_TEST_SUITE_P(Rules, LineBreakerCases,
                         testing::Values(Case{"NoWrap", "hello world", 0, 0, {"hello world"}},
                                         Case{"AtSpace", "hello world", 60, 60, {"hello ", "world"}},
                                         Case{"SpacesAfterBreakDropped", "aa   bb", 35, 35, {"aa   ", "bb"}},
                                         Case{"WordWiderThanLine", "abcdefgh", 30, 30, {"abc", "def", "gh"}},
                                         Case{"LongWordAfterSpace", "a bcdefghij", 50, 50, {"a ", "bcdef", "ghij"}},
                                         Case{"BetweenIdeographs", "中文测试", 25, 25, {"中文", "测试"}},
                                         Case{"NotBeforeClosingPunctuation", "中文。测", 25, 25, {"中", "文。", "测"}},
                                         Case{"NotAfterOpeningPunctuation", "中「文」", 25, 25, {"中", "「文", "」"}},
                                         Case{"KanaAndLatin", "abcかな", 45, 45, {"abcか", "な"}},
                                         Case{"Newlines", "ab\n\ncd", 0, 0, {"ab", "", "cd"}},
                                         Case{"NewlineAndWrap", "ab cd\nef", 30, 30, {"ab ", "cd", "ef"}},
                                         Case{"FirstLineShort", "hello", 100, 20, {"", "hello"}},
                                         Case{"FirstLineShortAfterSpace", "ab cd", 100, 35, {"ab ", "cd"}},
                                         Case{"GlyphWiderThanLine", "ab", 5, 5, {"a", "b"}},
                                         Case{"Empty", "", 50, 50, {""}}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LineBreaker, WidthLeavesOutTrailingSpacesAndLastKerning) {
  std::vector<float> widths;
  EXPECT_EQ(lines("ab   cd", 45, 45, &widths), (std::vector<std::string>{"ab   ", "cd"}));
  // Each line counts only its two letters, although the first one also holds three spaces.
  EXPECT_EQ(widths, (std::vector<float>{20, 20}));

  const std::u32string text = U"abc";
  const ShapedText shaped = fixedWidth(text);
  // The third argument is extra space between glyphs: 3 x 10 + 2 x 3 = 36.
  const std::vector<LinePiece> pieces = LineBreaker::split(text, shaped.glyphs, 3, 0, 0);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_FLOAT_EQ(pieces[0].width, 36);  // 3 x 10 plus kerning between, not after
}

TEST(LineBreaker, KeepsGlyphsOfOneClusterTogether) {
  // Four glyphs, the middle two of one cluster (a decomposed character): no break between them.
  const std::u32string text = U"abcd";
  ShapedText shaped = fixedWidth(text);
  // Glyphs 1 and 2 now share a cluster. A width of 25 has room for glyphs 0 and 1, but breaking
  // there would split the pair, so the break moves back to before glyph 1.
  shaped.glyphs[2].cluster = 1;
  const std::vector<LinePiece> pieces = LineBreaker::split(text, shaped.glyphs, 0, 25, 25);
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].end, 1u);
  EXPECT_EQ(pieces[1].begin, 1u);
  EXPECT_EQ(pieces[1].end, 3u);
}

}  // namespace
}  // namespace engine
