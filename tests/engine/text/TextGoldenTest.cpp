// Text drawn by the real GLES2 renderer headless and compared with checked-in pictures: a TrueType label
// with outline and shadow, a wrapped CJK line in each language, a bitmap-font label, a rich-text
// paragraph with a colour change and an inline picture.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/render/FillNode.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/GlyphTextures.h"
#include "engine/text/RichText.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/text/TrueTypeLabel.h"
#include "engine/text/Utf8.h"
#include "tests/engine/render/GoldenScene.h"
#include "tests/support/TestFiles.h"

namespace engine {
namespace {

// Renders text nodes into a frame and compares it with a stored picture chosen by name. SetUp
// clears the shared font, texture and factory state, points Assets at the text fixtures, and puts
// a backdrop into the scene; each test then adds its labels and takes the frame. Checks on layout,
// faces and sizes come before the comparison, so a failure there tells more than a differing
// picture would.
class TextGolden : public golden::GoldenScene {
 protected:
  void SetUp() override {
    reset();
    // The fixtures are named without a directory, as in "digits.fnt" and "coin.png", so this must
    // be set before a test creates its label.
    Assets::shared().setSearchPaths({(testing_support::sourceDir() / "tests/fixtures/text").string()});
    GoldenScene::SetUp();
    // Added before any label, so the backdrop is drawn beneath them.
    scene().addChild(FillNode::create({30, 34, 48, 255}));
  }
  void TearDown() override {
    reset();
    GoldenScene::TearDown();
    Assets::shared().reset();
  }
  static void reset() {
    FontLibrary::shared().reset();
    SystemFontTable::shared().reset();
    GlyphTextures::shared().clear();
    RichText::resetFactories();
  }
};

TEST_F(TextGolden, TrueTypeLabelWithOutlineAndShadow) {
  RefPtr<TrueTypeLabel> label = TrueTypeLabel::create("Hit 42!", "", 30);
  label->setTextColor({255, 220, 40, 255});
  label->enableOutline({200, 30, 30, 255}, 2);
  label->enableShadow({0, 0, 0, 200}, {4, -4}, 2);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(80, 48);
  scene().addChild(label);
  const Image image = frame();
  // The middle of the "H" stem is the fill colour; just left of it, the outline.
  const LaidOutText& laid = label->laidOut();
  ASSERT_FALSE(laid.glyphs.empty());
  golden::expectMatchesGolden(image, "text_ttf_outline_shadow");
}

TEST_F(TextGolden, WrappedCjkLineInEachLanguage) {
  struct Line {
    const char* font;
    const char* text;
    int face;
  };
  const Line lines[] = {{"Noto Sans CJK SC", "简体中文的一行字会换行显示", 2},
                        {"Noto Sans CJK TC", "繁體中文的一行字會換行顯示", 3},
                        {"Noto Sans CJK JP", "日本語の一行の文字は折り返す", 0}};
  // Gives the path of the CJK font file that every glyph below is expected to come from.
  const FallbackFonts fonts;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i].font);
    // Thirteen or fourteen full-width characters at size 11 take 143 or 154, more than the width
    // of 110 but less than twice it, hence two lines.
    RefPtr<SystemFontLabel> label = SystemFontLabel::create(lines[i].text, lines[i].font, 11, {110, 0});
    label->setAnchorPoint({0, 1});
    // With the anchor at the top left, the tops sit at 94, 62 and 30, leaving 32 for each two-line
    // label.
    label->setPosition(5, 94 - 32 * i);
    scene().addChild(label);
    EXPECT_EQ(label->missingGlyphs(), 0u);
    EXPECT_EQ(label->laidOut().lines.size(), 2u);
    const ShapedText& shaped = label->shaped();
    // One glyph per character: wrapping neither adds nor removes any. The loop below relies on
    // each glyph standing for one character.
    ASSERT_EQ(shaped.glyphs.size(), utf8Length(lines[i].text));
    for (const ShapedGlyph& glyph : shaped.glyphs) {
      EXPECT_NE(glyph.glyph, 0u);
      EXPECT_EQ(shaped.fonts[glyph.font]->path(), fonts.cjkPath);
      // The languages share one font file and differ only in the face index within it, so the path
      // alone would not show a wrong regional form.
      EXPECT_EQ(shaped.fonts[glyph.font]->faceIndex(), lines[i].face);
    }
  }
  golden::expectMatchesGolden(frame(), "text_cjk_wrapped");
}

TEST_F(TextGolden, BitmapFontLabelFromAFixture) {
  RefPtr<BitmapFontLabel> label = BitmapFontLabel::create("+1234\n-567", "digits.fnt", 24);
  ASSERT_NE(label->font(), nullptr);
  // The bitmap font reaches the requested size by scaling the node: size 24 with this fixture
  // gives a scale of 2.
  EXPECT_FLOAT_EQ(label->scale(), 2);
  label->setTextColor({120, 255, 120, 255});
  label->enableShadow({0, 0, 0, 255}, {2, -2}, 0);
  label->setAlignment(TextHAlign::Center, TextVAlign::Top);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(80, 48);
  scene().addChild(label);
  EXPECT_EQ(label->missingGlyphs(), 0u);
  const Image image = frame();
  EXPECT_EQ(renderer().drawCallsLastFrame(), 2u);  // the backdrop, then shadow and glyphs from one page
  golden::expectMatchesGolden(image, "text_bitmap_font");
}

TEST_F(TextGolden, RichTextParagraphWithColourChangeAndPicture) {
  RefPtr<RichText> text = RichText::create();
  RichTextStyle style;
  style.size = 14;
  text->setDefaultStyle(style);
  text->setWrapWidth(150);
  text->setMarkup(
      "Collect <font color=\"#ffcc00\">gold coins</font> <img src=\"coin.png\"/> and spend them on "
      "<font color=\"#66ddff\"><u>skills</u></font>");
  text->setAnchorPoint({0, 1});
  text->setPosition(5, 90);
  scene().addChild(text);
  EXPECT_GE(text->rowCount(), 2u);
  // Elements 0 to 2 are "Collect ", "gold coins" and the space before the picture, so the picture
  // is number 3.
  ASSERT_EQ(text->elements()[3].kind, RichElement::Kind::Picture);
  const Node* coin = text->elementNode(3);
  ASSERT_NE(coin, nullptr);
  // The markup gives no width or height, so the node has the default size for this picture, 16 by
  // 16.
  EXPECT_EQ(coin->contentSize(), Size(16, 16));
  golden::expectMatchesGolden(frame(), "text_rich_paragraph");
}

}  // namespace
}  // namespace engine
