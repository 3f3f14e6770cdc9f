// Flow layout of rich text with the installed fonts: wrapping around pictures, rows, real size.
#include "engine/text/RichTextLayout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RichTextLayoutTest : public testing::Test {
 protected:
  void SetUp() override { FontLibrary::shared().reset(); }
  void TearDown() override { FontLibrary::shared().reset(); }

  static RichTextStyle style() {
    RichTextStyle s;
    s.size = 20;
    return s;
  }
  static void pictureSize(const RichElement& element, float& width, float& height) {
    if (width == 0) width = 32;
    if (height == 0) height = 40;
  }
};

TEST_F(RichTextLayoutTest, ParagraphWithColourChangeAndPictureWraps) {
  const auto elements = RichTextMarkup::parse(
      "Collect <font color=\"#ffcc00\">gold coins</font> <img src=\"coin.png\"/> to buy new skills for every hero",
      style());
  RichTextLayoutParams params;
  params.width = 200;
  const RichTextLayoutResult out = RichTextLayout::layout(elements, params, pictureSize);
  EXPECT_EQ(out.missing, 0u);
  EXPECT_GE(out.rows.size(), 2u);
  EXPECT_LE(out.width, 200.5f);
  // Items flow left to right within a row and never overlap; rows go down.
  for (size_t i = 1; i < out.items.size(); ++i) {
    const RichTextItem& a = out.items[i - 1];
    const RichTextItem& b = out.items[i];
    if (a.row == b.row) {
      EXPECT_GE(b.x, a.x + a.width - 0.01f);
    } else {
      EXPECT_GT(b.row, a.row);
      EXPECT_LT(b.y, a.y);
    }
  }
  const auto picture = std::find_if(out.items.begin(), out.items.end(), [&](const RichTextItem& item) {
    return elements[item.element].kind == RichElement::Kind::Picture;
  });
  ASSERT_NE(picture, out.items.end());
  EXPECT_EQ(picture->width, 32);
  const RichTextRow& row = out.rows[picture->row];
  EXPECT_GE(row.ascent, 40);                  // the picture makes its row taller
  EXPECT_FLOAT_EQ(picture->y, row.baseline);  // and stands on the baseline
  float total = 0;
  for (const RichTextRow& r : out.rows) total += r.ascent + r.descent;
  EXPECT_FLOAT_EQ(out.height, total);
  // The coloured run is its own element with its own glyphs.
  EXPECT_EQ(elements[1].style.color, 0xFFCC00u);
  EXPECT_EQ(out.shaped[1].glyphs.size(), 10u);
}

TEST_F(RichTextLayoutTest, SingleLineIgnoresWidthButKeepsBreaks) {
  const auto elements = RichTextMarkup::parse("a long line that would wrap<br/>second<br/><br/>fourth", style());
  RichTextLayoutParams params;
  params.width = 50;
  params.singleLine = true;
  params.lineSpacing = 4;
  const RichTextLayoutResult out = RichTextLayout::layout(elements, params, pictureSize);
  ASSERT_EQ(out.rows.size(), 4u);
  EXPECT_GT(out.width, 150);
  EXPECT_GT(out.rows[2].ascent, 10);  // an empty row is a line of the text's font
  EXPECT_FLOAT_EQ(out.rows[0].baseline - out.rows[1].baseline, out.rows[0].descent + 4 + out.rows[1].ascent);
}

TEST_F(RichTextLayoutTest, PictureThatDoesNotFitStartsARow) {
  std::vector<RichElement> elements =
      RichTextMarkup::parse("<img src=\"a\" width=\"60\"/><img src=\"b\" width=\"60\"/>", style());
  RichTextLayoutParams params;
  params.width = 100;
  const RichTextLayoutResult out = RichTextLayout::layout(elements, params, pictureSize);
  ASSERT_EQ(out.items.size(), 2u);
  EXPECT_EQ(out.items[1].row, 1u);
  EXPECT_EQ(out.items[1].x, 0);
  EXPECT_FLOAT_EQ(out.width, 60);
  EXPECT_FLOAT_EQ(out.height, 80);
}

}  // namespace
}  // namespace engine
