// The TrueType and system-font labels with the recording renderer: relayout only on change, sizes, the
// layers that outline, shadow and decorations add, and what reaches the renderer.
#include "engine/text/TrueTypeLabel.h"

#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/text/GlyphTextures.h"
#include "engine/text/SystemFontLabel.h"
#include "tests/engine/text/DrawOnce.h"

namespace engine {
namespace {

// Follows TrueType and system-font labels from their setters through layout and mesh to the draw
// commands captured by the RecordingRenderer. Counters for layouts, mesh builds and texture
// uploads show which changes cause work and which are absorbed. Fonts, the system font table and
// glyph textures are shared, so they are reset around each test; otherwise glyphs cached by an
// earlier test would alter the upload counts. Colour checks read vertices by position, relying on
// four vertices per quad and on the order of the layers.
class TrueTypeLabelTest : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    FontLibrary::shared().reset();
    SystemFontTable::shared().reset();
    GlyphTextures::shared().clear();
  }

  std::vector<RecordingRenderer::Draw> drawOnce(Node& node) { return engine::drawOnce(renderer, node); }

  RecordingRenderer renderer;
};

TEST_F(TrueTypeLabelTest, LaysOutAgainOnlyWhenSomethingThatMovesGlyphsChanged) {
  RefPtr<TrueTypeLabel> label = TrueTypeLabel::create("123", "fonts/arial.ttf", 15);
  EXPECT_EQ(label->layoutCount(), 1u);
  // None of these moves a glyph: the string is the same, and colour, slant and outline only change
  // how the glyphs are drawn.
  label->setString("123");
  label->setTextColor({255, 0, 0, 255});
  label->enableItalic(true);
  label->enableOutline({0, 0, 0, 255}, 2);
  EXPECT_EQ(label->layoutCount(), 1u);
  drawOnce(*label);
  drawOnce(*label);
  // The appearance changes made before the first draw share one mesh build, and the second draw
  // reuses it.
  EXPECT_EQ(label->meshBuildCount(), 1u);
  label->setString("1234");
  label->setAdditionalKerning(2);
  label->enableBold(true);
  // Each of the three setters lays out at once, taking the count from 1 to 4; they are not
  // gathered into one pass.
  EXPECT_EQ(label->layoutCount(), 4u);
  // A new language may change which face draws a character.
  FontLibrary::shared().setLanguage("JP");
  // No setter is called on the label; it notices the changed language when it is drawn.
  drawOnce(*label);
  EXPECT_EQ(label->layoutCount(), 5u);
}

TEST_F(TrueTypeLabelTest, ContentSizeFollowsTextWrapAndBox) {
  RefPtr<TrueTypeLabel> label = TrueTypeLabel::create("Loading...", "fonts/entsans.ttf", 30);
  const Size one = label->contentSize();
  EXPECT_GT(one.width, 100);
  EXPECT_GT(one.height, 30);
  label->setString("Loading...\nLoading...");
  // The width is that of the widest line, so repeating the same line leaves it unchanged.
  EXPECT_FLOAT_EQ(label->contentSize().width, one.width);
  EXPECT_GT(label->contentSize().height, 2 * one.height - 1);
  label->setWrapWidth(80);
  EXPECT_FLOAT_EQ(label->contentSize().width, 80);
  // "Loading..." is over 100 wide and has no space to break at, so at a width of 80 each of the
  // two source lines is split inside the word, giving four or more.
  EXPECT_GE(label->laidOut().lines.size(), 4u);
  // An explicit box sets the content size outright, whatever the text inside measures.
  label->setDimensions({300, 200});
  EXPECT_EQ(label->contentSize(), Size(300, 200));
}

TEST_F(TrueTypeLabelTest, DrawsFillOutlineAndShadowLayersInOrder) {
  RefPtr<TrueTypeLabel> label = TrueTypeLabel::create("AB", "", 32);
  label->setPosition(100, 50);
  const size_t plain = label->mesh().quadCount();
  EXPECT_EQ(plain, 2u);
  label->setTextColor({255, 255, 0, 255});
  label->enableOutline({0, 0, 255, 255}, 2);
  label->enableShadow({0, 0, 0, 128}, {3, -3}, 2);
  label->enableUnderline(true);
  // Shadow, outline and fill each draw both glyphs, and the underline adds one quad: 3 * 2 + 1 =
  // 7.
  EXPECT_EQ(label->mesh().quadCount(), 3 * plain + 1);

  const auto draws = drawOnce(*label);
  ASSERT_EQ(draws.size(), 2u);  // glyphs share one atlas page; the underline is untextured
  const DrawCommand& glyphs = draws[0].command;
  EXPECT_NE(glyphs.texture, 0u);
  EXPECT_EQ(renderer.textures().at(glyphs.texture).width, GlyphAtlas::kDefaultPageSize);
  EXPECT_EQ(glyphs.blend, BlendFunc::premultiplied());
  // The underline is in the other draw, so six glyph quads remain here, with four vertices and six
  // indices each.
  ASSERT_EQ(glyphs.vertices.size(), 6u * 4);
  EXPECT_EQ(glyphs.indices.size(), 6u * 6);
  // Shadow first, half transparent and premultiplied; then the blue outline; the yellow fill last.
  EXPECT_EQ(glyphs.vertices[0].color, Color4B(0, 0, 0, 128));
  // Each layer holds two quads, or eight vertices, so the layers start at vertices 0, 8 and 16.
  EXPECT_EQ(glyphs.vertices[8].color, Color4B(0, 0, 255, 255));
  EXPECT_EQ(glyphs.vertices[16].color, Color4B(255, 255, 0, 255));
  // The shadow of the first glyph sits 3 right and 3 down of where its blurred image would be unshadowed.
  const auto quadBounds = [&](size_t first) {
    // bounds() works on a whole command, so the four vertices of one quad are copied into a
    // command of their own.
    DrawCommand quad;
    quad.vertices.assign(glyphs.vertices.begin() + static_cast<ptrdiff_t>(first),
                         glyphs.vertices.begin() + static_cast<ptrdiff_t>(first + 4));
    return RecordingRenderer::bounds(quad);
  };
  const Rect shadow = quadBounds(0);
  const Rect fill = quadBounds(16);
  EXPECT_NEAR(shadow.midX() - fill.midX(), 3, 1);
  // y grows upwards, so a shadow offset of -3 puts it below the fill.
  EXPECT_NEAR(shadow.midY() - fill.midY(), -3, 1);
  EXPECT_GT(shadow.size.width, fill.size.width + 6);
  EXPECT_GE(fill.minX(), 100);  // in design space: moved by the node position
  EXPECT_EQ(draws[1].command.texture, 0u);
  EXPECT_EQ(draws[1].command.program, programs::kPositionColor);
}

TEST_F(TrueTypeLabelTest, NodeOpacityAndItalicShearReachTheVertices) {
  RefPtr<TrueTypeLabel> label = TrueTypeLabel::create("I", "", 40);
  label->setTextColor({200, 100, 50, 255});
  label->setOpacity(128);
  label->enableItalic(true);
  const auto draws = drawOnce(*label);
  ASSERT_EQ(draws.size(), 1u);
  const std::vector<Vertex>& v = draws[0].command.vertices;
  // Premultiplied by the node's opacity: 200 * 128 / 255 is about 100, and likewise 50 and 25,
  // with 128 as alpha.
  EXPECT_EQ(v[0].color, Color4B(100, 50, 25, 128));
  EXPECT_GT(v[3].position.x - v[0].position.x, 5);  // top-left moved right of bottom-left
}

TEST_F(TrueTypeLabelTest, AtlasPagesUploadOnlyWhenNewGlyphsArrive) {
  RefPtr<TrueTypeLabel> label = TrueTypeLabel::create("100", "", 20);
  drawOnce(*label);
  const size_t uploads = GlyphTextures::shared().uploads();
  label->setString("010");
  drawOnce(*label);
  // "010" uses only digits that "100" has already put into the atlas, so nothing is uploaded.
  EXPECT_EQ(GlyphTextures::shared().uploads(), uploads);
  label->setString("7");
  drawOnce(*label);
  EXPECT_EQ(GlyphTextures::shared().uploads(), uploads + 1);
  // The new "7" went into the existing page: its texture was updated and no second one was made.
  EXPECT_EQ(renderer.textures().size(), 1u);
}

TEST_F(TrueTypeLabelTest, SystemFontLabelResolvesItsNameAndKeepsTheFallback) {
  // The name has to be registered before the label is created, since the label resolves it for its
  // first layout.
  SystemFontTable::shared().set("aa", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0});
  FontLibrary::shared().setLanguage("Tcn");
  RefPtr<SystemFontLabel> label = SystemFontLabel::create("Lv 繁體", "aa", 20);
  EXPECT_EQ(label->layoutCount(), 1u);
  EXPECT_EQ(label->missingGlyphs(), 0u);
  const ShapedText& shaped = label->shaped();
  EXPECT_EQ(shaped.fonts[shaped.glyphs[0].font]->path(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  // Glyph 3 is the first ideograph, after "Lv ". The bold font does not supply it, so it comes
  // from the fallback's face for "Tcn".
  EXPECT_EQ(shaped.fonts[shaped.glyphs[3].font]->faceIndex(), 3);
  label->setFontName("unknown");
  // A name the table does not know leads to the Latin fallback font, and changing the name shapes
  // the text again.
  EXPECT_EQ(label->shaped().fonts[0]->path(), FallbackFonts().latinPath);
}

}  // namespace
}  // namespace engine
