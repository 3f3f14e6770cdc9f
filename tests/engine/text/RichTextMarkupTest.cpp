// Markup into elements: the style stack, pictures, line breaks, custom elements, broken markup, and player
// text that must stay literal.
#include "engine/text/RichTextMarkup.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Kind = RichElement::Kind;

// Runs markup strings through RichTextMarkup and checks the flat element list that comes back, in
// source order. base() supplies the style that tags are layered on, so an expected style either
// equals base() or differs in the fields a tag sets. parse() is tried with nested, custom and
// malformed input, plain() with text that must not be interpreted, and parseColor() on its own. A
// LogCapture has to exist before the call whose message it is meant to hold.
RichTextStyle base() {
  RichTextStyle style;
  style.face = "fonts/base.ttf";
  style.size = 18;
  return style;
}

TEST(RichTextMarkup, NestedTagsStackStyles) {
  const auto elements = RichTextMarkup::parse(
      "plain <font color=\"#ff0000\" size=\"30\">red <b>bold <i>both</i></b></font> <u>under</u><s>gone</s>"
      "<font face=\"fonts/other.ttf\" color=\"#00ff0080\">half</font>",
      base());
  // The pieces are "plain ", "red ", "bold ", "both", the lone space, "under", "gone" and "half".
  // Closing several tags in a row adds no empty elements.
  ASSERT_EQ(elements.size(), 8u);
  EXPECT_EQ(elements[0].text, "plain ");
  EXPECT_EQ(elements[0].style, base());
  EXPECT_EQ(elements[1].text, "red ");
  EXPECT_EQ(elements[1].style.color, 0xFF0000u);
  EXPECT_EQ(elements[1].style.size, 30);
  // The font tag sets only colour and size, so the face still comes from the style below it on the
  // stack.
  EXPECT_EQ(elements[1].style.face, "fonts/base.ttf");
  EXPECT_TRUE(elements[2].style.bold);
  EXPECT_FALSE(elements[2].style.italic);
  EXPECT_TRUE(elements[3].style.bold && elements[3].style.italic);
  EXPECT_EQ(elements[3].style.color, 0xFF0000u);
  EXPECT_EQ(elements[4].text, " ");  // whitespace between tags is kept
  EXPECT_EQ(elements[4].style, base());
  EXPECT_TRUE(elements[5].style.underline);
  EXPECT_TRUE(elements[6].style.strike);
  EXPECT_EQ(elements[7].style.face, "fonts/other.ttf");
  // Eight hex digits split into colour and opacity: #00ff0080 gives 0x00FF00 and 0x80.
  EXPECT_EQ(elements[7].style.color, 0x00FF00u);
  EXPECT_EQ(elements[7].style.opacity, 0x80);
}

TEST(RichTextMarkup, PicturesBreaksEntitiesAndCustomElements) {
  const auto elements = RichTextMarkup::parse(
      "a&lt;b&amp;c<br/><img src=\"vfs/coin.png\" width=\"24\" height=\"bad\"/>"
      "<aniplayer name=\"hero.actor\" action=\"3\" scaleY=\"2\"/><unknown>inside</unknown>",
      base(), {"aniplayer"});
  ASSERT_EQ(elements.size(), 5u);
  // Entities are decoded inside the run, so they do not cut the text into several elements.
  EXPECT_EQ(elements[0].text, "a<b&c");
  EXPECT_EQ(elements[1].kind, Kind::NewLine);
  EXPECT_EQ(elements[2].kind, Kind::Picture);
  EXPECT_EQ(elements[2].source, "vfs/coin.png");
  EXPECT_EQ(elements[2].width, 24);
  // A size that is not a number ends up as 0, just like one that was not given.
  EXPECT_EQ(elements[2].height, 0);
  EXPECT_EQ(elements[3].kind, Kind::Custom);
  EXPECT_EQ(elements[3].name, "aniplayer");
  EXPECT_EQ(elements[3].attribute("name"), "hero.actor");
  EXPECT_EQ(elements[3].attribute("scaleY"), "2");
  // The second argument is returned when the element does not carry the attribute.
  EXPECT_EQ(elements[3].attribute("scaleX", "1.0"), "1.0");
  EXPECT_EQ(elements[4].text, "inside");  // unknown tags are transparent
}

TEST(RichTextMarkup, BrokenMarkupShowsAsWritten) {
  LogCapture capture;
  const std::string broken = "<font color=\"#ff0000\">never closed";
  const auto elements = RichTextMarkup::parse(broken, base());
  ASSERT_EQ(elements.size(), 1u);
  // One unclosed tag turns the whole input into a single literal element, opening tag included, in
  // the base style.
  EXPECT_EQ(elements[0].text, broken);
  EXPECT_EQ(elements[0].style, base());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("RichText markup error"), std::string::npos);
}

TEST(RichTextMarkup, PlayerTextIsNeverParsed) {
  const std::string nick = "<font color=\"#ff0000\">boss</font><img src=\"/etc/passwd\"/>%s&amp;";
  const auto elements = RichTextMarkup::plain(nick, base());
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].kind, Kind::Text);
  EXPECT_EQ(elements[0].text, nick);
  // Empty input gives no element at all, not one element with empty text.
  EXPECT_TRUE(RichTextMarkup::plain("", base()).empty());
}

TEST(RichTextMarkup, Colors) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t color;
    uint8_t opacity;
  };
  // The accepted forms are # with six or eight hex digits. "#-12ab3" has the length of a valid
  // colour, so a length check alone would let it through; the sign has to be refused as well.
  for (const Case& c : {Case{"#12ab3C", true, 0x12AB3C, 255}, Case{"#FFFFFF00", true, 0xFFFFFF, 0},
                        Case{"12ab3c", false, 0, 0}, Case{"#12ab3", false, 0, 0}, Case{"#12ab3g", false, 0, 0},
                        Case{"#-12ab3", false, 0, 0}, Case{"", false, 0, 0}}) {
    // 7 differs from the expected results, so it shows that a failed parse leaves both outputs
    // untouched.
    uint32_t color = 7;
    uint8_t opacity = 7;
    EXPECT_EQ(RichTextMarkup::parseColor(c.text, color, opacity), c.ok) << c.text;
    EXPECT_EQ(color, c.ok ? c.color : 7u) << c.text;
    EXPECT_EQ(opacity, c.ok ? c.opacity : 7) << c.text;
  }
}

}  // namespace
}  // namespace engine
