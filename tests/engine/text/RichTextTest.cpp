// The rich-text node: colours reaching the vertices, custom inline elements placed in the flow, and
// player text drawn literally.
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/text/GlyphTextures.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/DrawOnce.h"

namespace engine {
namespace {

// Drives RichText nodes from markup or literal text to laid-out items, child nodes and recorded
// vertices. Each test sets the default style first, then the text, and reads the layout or draws
// the node through the RecordingRenderer. Fonts, glyph textures and element factories are shared
// between tests, so reset() runs both before and after each one. The expected numbers follow from
// four vertices per glyph and from the size and scale that a factory gives its node.
class RichTextTest : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    FontLibrary::shared().reset();
    GlyphTextures::shared().clear();
    // One test registers a factory that captures a local vector by reference, so the registration
    // must not outlive that test.
    RichText::resetFactories();
  }

  static RichTextStyle style() {
    RichTextStyle s;
    s.size = 20;
    return s;
  }

  std::vector<RecordingRenderer::Draw> drawOnce(Node& node) { return engine::drawOnce(renderer, node); }

  RecordingRenderer renderer;
};

TEST_F(RichTextTest, ColourChangeReachesTheVertices) {
  RefPtr<RichText> text = RichText::create();
  text->setDefaultStyle(style());
  text->setMarkup("ab<font color=\"#ff0000\">cd</font>");
  const auto draws = drawOnce(*text);
  ASSERT_EQ(draws.size(), 1u);
  const std::vector<Vertex>& v = draws[0].command.vertices;
  // Four glyphs of four vertices each share one draw. The red run starts at the third glyph, hence
  // vertex 8 below.
  ASSERT_EQ(v.size(), 16u);
  EXPECT_EQ(v[0].color, Color4B(255, 255, 255, 255));
  EXPECT_EQ(v[8].color, Color4B(255, 0, 0, 255));
  EXPECT_EQ(text->rowCount(), 1u);
  EXPECT_EQ(text->contentSize(), text->realSize());
  const size_t layouts = text->layoutCount();
  text->setMarkup("ab<font color=\"#ff0000\">cd</font>");  // the same markup again: nothing to do
  EXPECT_EQ(text->layoutCount(), layouts);
  text->setPlainText("ab<font color=\"#ff0000\">cd</font>");  // the same text shown literally is a change
  EXPECT_EQ(text->layoutCount(), layouts + 1);
  // The tags are now part of the text, so one element replaces the two that the markup gave.
  EXPECT_EQ(text->elements().size(), 1u);
}

TEST_F(RichTextTest, CustomElementsAreMadeByTheirFactoryAndFlowWithTheText) {
  std::vector<std::string> made;
  RichText::registerElement("aniplayer", [&](const RichElement& element) {
    made.push_back(element.attribute("name"));
    RefPtr<Node> node = Node::create();
    node->setContentSize({30, 40});
    // Attributes arrive as strings. The "1.0" fallback keeps std::stof from throwing on an empty
    // string when a scale is left out.
    node->setScale(std::stof(element.attribute("scaleX", "1.0")), std::stof(element.attribute("scaleY", "1.0")));
    return node;
  });
  RefPtr<RichText> text = RichText::create();
  text->setDefaultStyle(style());
  text->setWrapWidth(120);
  text->setMarkup("Hit <aniplayer name=\"boss.actor\" action=\"2\" scaleY=\"2\"/> now and again and again");
  // The factory has run exactly once by the time setMarkup() returns, without any draw.
  EXPECT_EQ(made, std::vector<std::string>{"boss.actor"});
  // Element 0 is "Hit ", so the custom element is number 1. Holding a reference here keeps the
  // node alive after the markup is replaced, so its parent can still be checked.
  const RefPtr<Node> node(text->elementNode(1));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->parent(), text.get());
  EXPECT_EQ(node->scaleX(), 1.0f);  // no scaleX: unscaled
  const RichTextLayoutResult& layout = text->laidOut();
  const auto item =
      std::find_if(layout.items.begin(), layout.items.end(), [](const RichTextItem& i) { return i.element == 1; });
  ASSERT_NE(item, layout.items.end());
  EXPECT_FLOAT_EQ(item->width, 30);
  // The flow reserves the scaled size: 40 high times scaleY 2 is 80, while the width stays 30.
  EXPECT_FLOAT_EQ(item->height, 80);
  EXPECT_EQ(node->position(), Vec2(item->x, item->y));  // anchor (0, 0): the box's corner
  EXPECT_GE(layout.rows[0].ascent, 80);
  EXPECT_GE(text->rowCount(), 2u);
  EXPECT_LE(text->realSize().width, 120.5f);

  text->setMarkup("short");  // the old inline nodes go
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_EQ(text->rowCount(), 1u);
}

TEST_F(RichTextTest, PlayerTextIsShownLiterally) {
  // With the tag registered, parsing the nickname by mistake would create a child node, which the
  // check on children() would catch.
  RichText::registerElement("aniplayer", [](const RichElement&) { return Node::create(); });
  const std::string nick = "<aniplayer name=\"x\"/><font color=\"#ff0000\">me</font>";
  RefPtr<RichText> text = RichText::create();
  text->setDefaultStyle(style());
  text->setPlainText(nick);
  ASSERT_EQ(text->elements().size(), 1u);
  EXPECT_EQ(text->elements()[0].text, nick);
  EXPECT_EQ(text->children().size(), 0u);
  // Shaped exactly as the literal string is, angle brackets included, in the default (white) style.
  FontLibrary& library = FontLibrary::shared();
  // The reference uses the empty font name and size 20 to match style(); any other size or chain
  // could select different glyphs.
  const ShapedText literal = library.shaper().shape(decodeUtf8(nick), library.chain(""), 20, false);
  const ShapedText& shown = text->laidOut().shaped[0];
  ASSERT_EQ(shown.glyphs.size(), literal.glyphs.size());
  for (size_t g = 0; g < literal.glyphs.size(); ++g) EXPECT_EQ(shown.glyphs[g].glyph, literal.glyphs[g].glyph);
  // Clusters are zero-based character indices, so the last one plus one equals the length when
  // nothing is cut from the end.
  EXPECT_EQ(shown.glyphs.back().cluster + 1, utf8Length(nick));
  const auto draws = drawOnce(*text);
  for (const Vertex& v : draws[0].command.vertices) EXPECT_EQ(v.color, Color4B(255, 255, 255, 255));
}

}  // namespace
}  // namespace engine
