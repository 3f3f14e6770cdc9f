// Line placement: alignment in the box, line spacing, box sizes, kerning between glyphs.
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each character 10 wide; ascender 8, descender 2, line height 12.
ShapedText fixedWidth(const std::u32string& text) {
  ShapedText shaped;
  shaped.ascender = 8;
  shaped.descender = 2;
  shaped.lineHeight = 12;
  for (size_t i = 0; i < text.size(); ++i) {
    ShapedGlyph glyph;
    // One glyph per character, so the cluster is simply the character's index in the text.
    glyph.cluster = static_cast<uint32_t>(i);
    glyph.glyph = text[i];
    glyph.advance = 10;
    // The comma joins both assignments under the one condition; a newline is flagged and takes no
    // width.
    if (text[i] == U'\n') glyph.flags = ShapedGlyph::kNewline, glyph.advance = 0;
    shaped.glyphs.push_back(glyph);
  }
  return shaped;
}

TEST(TextLayout, AlignsLinesHorizontallyInTheWrapWidth) {
  const std::u32string text = U"aaaa\nbb";
  const ShapedText shaped = fixedWidth(text);
  struct Case {
    TextHAlign align;
    float secondLeft;
  };
  // "bb" is 20 wide in a wrap width of 100, which leaves 80 spare: 0 goes to the left of it, or
  // half (40), or all of it (80).
  for (const Case c : {Case{TextHAlign::Left, 0}, Case{TextHAlign::Center, 40}, Case{TextHAlign::Right, 80}}) {
    TextLayoutParams params;
    params.wrapWidth = 100;
    params.hAlign = c.align;
    const LaidOutText out = TextLayout::layout(text, shaped, params);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_FLOAT_EQ(out.width, 100);
    EXPECT_FLOAT_EQ(out.lines[1].left, c.secondLeft);
    EXPECT_FLOAT_EQ(out.glyphs[4].x, c.secondLeft);  // first "b": the newline glyph is not placed
    // The four "a" glyphs fill places 0 to 3. The cluster still counts the newline in the source
    // text, so it is 5 and not 4.
    EXPECT_EQ(out.glyphs[4].cluster, 5u);
  }
}

TEST(TextLayout, PlacesLinesVerticallyWithSpacingInABox) {
  const std::u32string text = U"a\nb";
  const ShapedText shaped = fixedWidth(text);
  TextLayoutParams params;
  params.lineSpacing = 3;
  LaidOutText fit = TextLayout::layout(text, shaped, params);
  EXPECT_FLOAT_EQ(fit.width, 10);
  // The first line takes 12 and the second 12 plus the spacing of 3. Spacing is not added after
  // the last line.
  EXPECT_FLOAT_EQ(fit.height, 12 + 15);
  // y grows upwards: the first baseline lies one ascender below the top, at 19, and the second 15
  // lower, at 4.
  EXPECT_FLOAT_EQ(fit.lines[0].baseline, 27 - 8);
  EXPECT_FLOAT_EQ(fit.lines[1].baseline, 27 - 8 - 15);

  // The box is 20 taller than the text's 27, so the first baseline drops by 0, 10 or 20 for top,
  // centre and bottom.
  params.boxHeight = 47;
  const struct {
    TextVAlign align;
    float firstBaseline;
  } cases[] = {{TextVAlign::Top, 47 - 8}, {TextVAlign::Center, 47 - 10 - 8}, {TextVAlign::Bottom, 47 - 20 - 8}};
  for (const auto& c : cases) {
    params.vAlign = c.align;
    const LaidOutText out = TextLayout::layout(text, shaped, params);
    EXPECT_FLOAT_EQ(out.height, 47);
    EXPECT_FLOAT_EQ(out.lines[0].baseline, c.firstBaseline);
  }
}

TEST(TextLayout, ExtraKerningSpreadsGlyphsAndWidensLines) {
  const std::u32string text = U"abc";
  const ShapedText shaped = fixedWidth(text);
  TextLayoutParams params;
  params.extraKerning = 2;
  const LaidOutText out = TextLayout::layout(text, shaped, params);
  // Each step is 10 + 2, so the third glyph starts at 24. The line ends at 34, with no extra
  // kerning after the last glyph.
  EXPECT_FLOAT_EQ(out.glyphs[2].x, 24);
  EXPECT_FLOAT_EQ(out.width, 34);
}

TEST(TextLayout, ReusedResultHoldsOnlyTheNewText) {
  LaidOutText out;
  TextLayout::layoutInto(U"a\nb\nc", fixedWidth(U"a\nb\nc"), {}, out);
  // The second call goes into the same object and must replace the three earlier lines instead of
  // adding to them.
  TextLayout::layoutInto(U"xy", fixedWidth(U"xy"), {}, out);
  EXPECT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(out.width, 20);
}

}  // namespace
}  // namespace engine
