// Shaping over the fallback chain with the fonts the setup script installs: CJK text in each language
// finds every glyph in the right Noto CJK face, Latin text kerns, and rasterised variants differ as they
// should.
#include "engine/text/TextShaper.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/SystemFontTable.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Shapes text over the library's font chain and checks which font, face, glyph, cluster and
// advance each character gets. The tests work on the shared FontLibrary, so a language set in one
// would carry over to the next without the resets. The CJK tests set the language before asking
// for a chain, because it decides the regional face. Other tests pass the shaped text on to
// TextLayout or ask a SizedFont for rasterised variants.
class TextShaperTest : public testing::Test {
 protected:
  void SetUp() override { FontLibrary::shared().reset(); }
  void TearDown() override { FontLibrary::shared().reset(); }

  ShapedText shape(const std::string& utf8, float size = 24, const std::string& font = {}, bool bold = false) {
    library.chain(font);
    return library.shaper().shape(decodeUtf8(utf8), library.chain(font), size, bold);
  }

  FontLibrary& library = FontLibrary::shared();
};

// The tag is what setLanguage() receives, and face is the index expected within the CJK font file.
struct CjkCase {
  const char* tag;
  const char* text;
  int face;
};

TEST_F(TextShaperTest, CjkTextOfEachLanguageShowsEveryGlyphFromItsOwnFace) {
  const FallbackFonts fonts;
  for (const CjkCase& c : {CjkCase{"Scn", "这是一段很长的简体中文句子，用来测试换行。", 2},
                           CjkCase{"Tcn", "這是一段很長的繁體中文句子，用來測試換行。", 3},
                           CjkCase{"JP", "これは改行を試すための長い日本語の文章です。", 0}}) {
    SCOPED_TRACE(c.tag);
    library.setLanguage(c.tag);
    const std::u32string text = decodeUtf8(c.text);
    // The chain starts with a content font, yet each ideograph and punctuation mark is expected to
    // come from the CJK file.
    const ShapedText shaped = library.shaper().shape(text, library.chain("fonts/entsans.ttf"), 24, false);
    EXPECT_EQ(shaped.missing, 0u);
    // Asserted, not just expected, because the loop uses glyph.cluster to index the text.
    ASSERT_EQ(shaped.glyphs.size(), text.size());
    for (const ShapedGlyph& glyph : shaped.glyphs) {
      EXPECT_NE(glyph.glyph, 0u) << "no glyph for U+" << std::hex << uint32_t(text[glyph.cluster]);
      const SizedFont* font = shaped.fonts[glyph.font];
      EXPECT_EQ(font->path(), fonts.cjkPath);
      EXPECT_EQ(font->faceIndex(), c.face);
    }
    // Wrapped at 200 pixels: several lines, none wider, every character kept in order.
    TextLayoutParams params;
    params.wrapWidth = 200;
    const LaidOutText laid = TextLayout::layout(text, shaped, params);
    // The shortest sentence has 21 full-width characters, 504 at size 24, which cannot fit into
    // two lines of 200.
    EXPECT_GE(laid.lines.size(), 3u);
    // Runs on across the lines, so a character that wrapping dropped, repeated or moved breaks the
    // sequence. The check after the loop catches characters missing from the end.
    uint32_t next = 0;
    for (const TextLine& line : laid.lines) {
      // The half pixel allows for rounding in the summed advances.
      EXPECT_LE(line.width, 200.5f);
      for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
        EXPECT_EQ(laid.glyphs[g].cluster, next++);
      }
    }
    EXPECT_EQ(next, text.size());
  }
}

TEST_F(TextShaperTest, LanguagePicksRegionalGlyphForms) {
  // One code point, drawn differently for Chinese and Japanese readers: each face has its own glyph.
  uint32_t glyphs[2] = {};
  const char* tags[2] = {"Scn", "JP"};
  for (int k = 0; k < 2; ++k) {
    // The language changes on the same library between two shapes, so a chain kept from the first
    // language would give equal glyphs and fail the test.
    library.setLanguage(tags[k]);
    const ShapedText shaped = shape("骨");
    ASSERT_EQ(shaped.glyphs.size(), 1u);
    glyphs[k] = shaped.glyphs[0].glyph;
  }
  EXPECT_NE(glyphs[0], glyphs[1]);
}

TEST_F(TextShaperTest, MixedScriptsSplitIntoRunsPerFont) {
  library.setLanguage("Scn");
  const ShapedText shaped = shape("HP 生命 100");
  EXPECT_EQ(shaped.missing, 0u);
  ASSERT_EQ(shaped.fonts.size(), 2u);  // DejaVu for Latin and digits, Noto for the ideographs
  EXPECT_EQ(shaped.glyphs[0].font, 0);
  // Glyph 3 is the first ideograph, after "HP ". Glyph 6 is the "1", which goes back to font 0
  // instead of adding a third entry to the list.
  EXPECT_EQ(shaped.glyphs[3].font, 1);
  EXPECT_EQ(shaped.glyphs[6].font, 0);
  // Lines are as tall as the tallest face used, so CJK lines do not overlap.
  EXPECT_GE(shaped.ascender, shaped.fonts[1]->ascender());
}

TEST_F(TextShaperTest, CountsCharactersNoFontHas) {
  const ShapedText shaped = shape("a\U00012000b");  // cuneiform: in none of the installed fonts
  EXPECT_EQ(shaped.missing, 1u);
  EXPECT_EQ(shape("ab c").missing, 0u);
}

TEST_F(TextShaperTest, NewlinesAndControlCharacters) {
  // The literal is split after \x01 because "c" is a hex digit and would otherwise become part of
  // the escape.
  const ShapedText shaped = shape(
      "a\nb\x01"
      "c\td");
  ASSERT_EQ(shaped.glyphs.size(), 6u);  // a, newline, b, c, tab as space, d
  EXPECT_EQ(shaped.glyphs[1].flags, ShapedGlyph::kNewline);
  EXPECT_EQ(shaped.glyphs[1].advance, 0);
  // The control character gives no glyph but still counts in the source, so "c" is the fourth
  // glyph with cluster 4.
  EXPECT_EQ(shaped.glyphs[3].cluster, 4u);
  EXPECT_EQ(shaped.glyphs[4].glyph, shape(" ").glyphs[0].glyph);
}

TEST_F(TextShaperTest, KerningAndBoldChangeAdvances) {
  const auto width = [](const ShapedText& s) {
    float w = 0;
    for (const ShapedGlyph& g : s.glyphs) w += g.advance;
    return w;
  };
  // Kerning pulls the pair together, so it is narrower than the two letters shaped separately. The
  // margin of 1 keeps rounding from passing for kerning.
  EXPECT_LT(width(shape("AV", 40)), width(shape("A", 40)) + width(shape("V", 40)) - 1);
  const ShapedText regular = shape("Hello", 30);
  const ShapedText bold = shape("Hello", 30, {}, true);
  // Bold widens each of the five glyphs of "Hello" by the same amount.
  EXPECT_NEAR(width(bold) - width(regular), 5 * regular.fonts[0]->boldExtra(), 0.01);
  // Were the extra zero, the check above would pass even if bold changed nothing.
  EXPECT_GT(regular.fonts[0]->boldExtra(), 0.5f);
}

TEST_F(TextShaperTest, GlyphVariantsAreSeparateAtlasEntries) {
  const ShapedText shaped = shape("O", 32);
  SizedFont* font = shaped.fonts[0];
  const uint32_t glyph = shaped.glyphs[0].glyph;
  const GlyphAtlas::Entry plain = font->glyph(glyph, {});
  const GlyphAtlas::Entry bold = font->glyph(glyph, GlyphStyle::make(true, 0, 0));
  const GlyphAtlas::Entry outlined = font->glyph(glyph, GlyphStyle::make(false, 3, 0));
  const GlyphAtlas::Entry blurred = font->glyph(glyph, GlyphStyle::make(false, 0, 4));
  EXPECT_GT(plain.width, 10);
  EXPECT_GT(bold.width, plain.width);
  // An outline of 3 adds 3 on both sides: 6 to the width, with the left edge 3 further out.
  EXPECT_NEAR(outlined.width, plain.width + 6, 1);
  EXPECT_EQ(outlined.left, plain.left - 3);
  // A blur of 4 pads the image by 8 on each side, so the width grows by 16 and the top rises by 8.
  EXPECT_EQ(blurred.width, plain.width + 16);
  EXPECT_EQ(blurred.top, plain.top + 8);
  EXPECT_EQ(font->atlas().entryCount(), 4u);
  // Equal addresses show that a repeated request returns the stored entry.
  EXPECT_EQ(&font->glyph(glyph, {}), &font->glyph(glyph, {}));  // rasterised once
}

TEST_F(TextShaperTest, MissingContentFontLogsOnceAndFallsBack) {
  LogCapture capture;
  // The font that cannot be found is left out, leaving the two fallback fonts. The second call
  // must give the same chain without logging again.
  EXPECT_EQ(library.chain("fonts/nothere.ttf").size(), 2u);
  EXPECT_EQ(library.chain("fonts/nothere.ttf").size(), 2u);
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"Font Cant Find - fonts/nothere.ttf"});
  EXPECT_EQ(shape("ok", 20, "fonts/nothere.ttf").missing, 0u);
}

TEST_F(TextShaperTest, SystemFontNamesResolveToAChain) {
  SystemFontTable table;
  table.set("aa", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0});
  // The name was registered in lower case and is found in upper case.
  EXPECT_EQ(table.resolve("AA").path, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  EXPECT_EQ(table.resolve("unknown"), table.resolve(""));
  EXPECT_EQ(table.resolve("Noto Sans CJK JP").faceIndex, 0);
  const FontChain chain = table.chain("aa", library);
  // The named font comes first, followed by the two fallbacks; the last is the CJK face for the
  // library's current language.
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0]->path(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  EXPECT_EQ(chain[2]->faceIndex(), library.cjkFaceIndex());
}

}  // namespace
}  // namespace engine
