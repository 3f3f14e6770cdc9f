// The .fnt parser on the checked-in fixture and on hand-written broken files, and bitmap-font shaping.
#include "engine/text/BitmapFont.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "tests/support/TestFiles.h"

namespace engine {
namespace {

const std::string kFixtures = (testing_support::sourceDir() / "tests/fixtures/text").string();

// Assets::shared() is one object for the whole process. Each test gets the fixture folder as its
// search path, and the reset afterwards keeps that path from reaching other tests.
class BitmapFontTest : public testing::Test {
 protected:
  void SetUp() override { Assets::shared().setSearchPaths({kFixtures}); }
  void TearDown() override { Assets::shared().reset(); }
};

TEST_F(BitmapFontTest, LoadsTheFixture) {
  const std::unique_ptr<BitmapFont> font = BitmapFont::load("digits.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->face(), "Digits");
  EXPECT_EQ(font->size(), 12);
  EXPECT_EQ(font->lineHeight(), 14);
  EXPECT_EQ(font->base(), 11);
  EXPECT_EQ(font->scaleW(), 64);
  EXPECT_EQ(font->charCount(), 13u);
  ASSERT_EQ(font->pages().size(), 1u);
  // The font lies directly in the search path, so its page name gets no folder in front.
  EXPECT_EQ(font->pages()[0], "digits.png");
  const BitmapFontChar* seven = font->find('7');
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->x, 1);
  EXPECT_EQ(seven->y, 13);
  EXPECT_EQ(seven->yoffset, 1);
  EXPECT_EQ(font->kerning('1', '1'), -2);
  // A pair that the font doesn't list has a kerning of 0.
  EXPECT_EQ(font->kerning('1', '2'), 0);
}

TEST_F(BitmapFontTest, PagesAreRelativeToTheFontsFolder) {
  testing_support::TempDir dir;
  dir.write("fonts/sub/a.fnt", "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"a_0.png\"\n");
  // Replaces the path from SetUp, so only the temporary folder is searched.
  Assets::shared().setSearchPaths({dir.str()});
  const std::unique_ptr<BitmapFont> font = BitmapFont::load("fonts/sub/a.fnt");
  ASSERT_NE(font, nullptr);
  // The folder comes from the name given to load, not from the place on disk, so the page can be
  // looked up through the same search paths.
  EXPECT_EQ(font->pages()[0], "fonts/sub/a_0.png");
}

TEST_F(BitmapFontTest, ShapesWithKerningAndScale) {
  const std::unique_ptr<BitmapFont> font = BitmapFont::load("digits.fnt");
  ASSERT_NE(font, nullptr);
  // Five characters give four glyphs: the font has no x, so it is left out and counted as missing.
  // Kerning goes into the advance of the first glyph of a pair, so only the first 1 is narrowed.
  // The second is followed by a space and keeps 8 x 2 = 16.
  const ShapedText shaped = font->shape(U"11 2x", 2.0f);
  ASSERT_EQ(shaped.glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(shaped.glyphs[0].advance, 12);  // (8 - 2) x 2
  EXPECT_FLOAT_EQ(shaped.glyphs[1].advance, 16);
  EXPECT_FLOAT_EQ(shaped.glyphs[2].advance, 10);
  EXPECT_EQ(shaped.glyphs[3].glyph, uint32_t('2'));
  EXPECT_EQ(shaped.missing, 1u);
  // Both metrics scale with the text: the base of 11 becomes 22 and the line height of 14 becomes
  // 28.
  EXPECT_FLOAT_EQ(shaped.ascender, 22);
  EXPECT_FLOAT_EQ(shaped.lineHeight, 28);

  TextLayoutParams params;
  params.wrapWidth = 30;
  const std::u32string text = U"12 34";
  // Layout takes the text together with the glyphs shaped from it, so both arguments have to come
  // from the same string.
  const LaidOutText laid = TextLayout::layout(text, font->shape(text, 1.0f), params);
  EXPECT_EQ(laid.lines.size(), 2u);
}

// The reason is a part of the expected error message, not all of it. The name becomes part of the
// test's name, so it must be unique and hold only letters and digits.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* reason;
};

class BitmapFontBroken : public testing::TestWithParam<BrokenCase> {};

// One bad line is enough to get no font at all, even when the lines before it were good.
TEST_P(BitmapFontBroken, IsRejectedWhole) {
  std::string error;
  EXPECT_EQ(BitmapFont::parse(GetParam().text, "", &error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// A valid header that promises one page. Alone it fails, because no page line follows.
constexpr const char* kCommon = "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n";

// Page ids start at 0, so with pages=1 an id of 1 is already out of range. In SecondCommonLine the
// new header would cut the pages to one after a character was placed on page 1. Text that is no
// number is reported as a bad line, while a number outside its range is reported as bad values.
INSTANTIATE_TEST_SUITE_P(
    Files, BitmapFontBroken,
    testing::Values(
        BrokenCase{"Empty", "", "no common"}, BrokenCase{"NoPageLine", kCommon, "page 0 missing"},
        BrokenCase{"PageOutOfRange", "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\npage id=1 file=\"a\"\n",
                   "bad page line (line 2)"},
        BrokenCase{"SecondCommonLine",
                   "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=2\npage id=0 file=\"a\"\n"
                   "page id=1 file=\"b\"\nchar id=65 x=0 y=0 width=4 height=4 page=1\n"
                   "common lineHeight=9 base=7 scaleW=4 scaleH=4 pages=1\n",
                   "second common line (line 5)"},
        BrokenCase{"TooManyPages", "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=100000\n", "page count"},
        BrokenCase{"ZeroLineHeight", "common lineHeight=0 base=8 scaleW=8 scaleH=8 pages=1\n", "bad metrics"},
        BrokenCase{"CharBeforeCommon", "char id=65 x=0 y=0 width=1 height=1\n", "char before common"},
        BrokenCase{"CharOnMissingPage",
                   "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"a\"\n"
                   "char id=65 x=0 y=0 width=1 height=1 page=3\n",
                   "bad char values"},
        BrokenCase{"NegativeWidth",
                   "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"a\"\n"
                   "char id=65 x=0 y=0 width=-4 height=1\n",
                   "bad char values"},
        BrokenCase{"NotANumber",
                   "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"a\"\n"
                   "char id=65 x=zero y=0 width=1 height=1\n",
                   "bad char line (line 3)"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(BitmapFontTest, ToleratesCarriageReturnsQuotesAndUnknownLines) {
  // The count of 999999 doesn't have to match the characters that follow. The character with id -1
  // is skipped without failing the file, so one character remains.
  const std::string text =
      "info face=\"My Font\" size=-20 padding=0,0,0,0\r\n"
      "common lineHeight=24 base=20 scaleW=128 scaleH=128 pages=1 packed=0\r\n"
      "page id=0 file=\"my font_0.png\"\r\n"
      "chars count=999999\r\n"
      "char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=0 page=0 chnl=15\r\n"
      "char id=65 x=1 y=2 width=10 height=12 xoffset=-1 yoffset=+3 xadvance=11 page=0 chnl=15\r\n"
      "something else=1\r\n";
  std::string error;
  // The second argument is put in front of each page name as it is, so it has to end with its own
  // slash.
  const std::unique_ptr<BitmapFont> font = BitmapFont::parse(text, "f/", &error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->face(), "My Font");
  // A negative size is read as its absolute value.
  EXPECT_EQ(font->size(), 20);
  EXPECT_EQ(font->pages()[0], "f/my font_0.png");
  EXPECT_EQ(font->charCount(), 1u);
  EXPECT_EQ(font->find('A')->xoffset, -1);
  EXPECT_EQ(font->find('A')->yoffset, 3);
}

TEST_F(BitmapFontTest, MissingFileIsLogged) {
  // Has to exist before the load, or the message would be logged without being captured.
  LogCapture capture;
  EXPECT_EQ(BitmapFont::load("fonts/none.fnt"), nullptr);
  EXPECT_TRUE(capture.contains("LoadFile :fonts/none.fnt Failed!"));
}

}  // namespace
}  // namespace engine
