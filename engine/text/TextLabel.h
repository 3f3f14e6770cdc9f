// What the TrueType and bitmap-font labels share: the text, its layout settings (wrap width and box,
// alignment, extra kerning, line spacing), colour and opacity, italic shear, shadow, underline and
// strike-through, and the rule that text is laid out again only when the text or a setting that moves
// glyphs changed and meshed again only when something visible changed. Labels that change every frame
// (damage numbers, countdowns, rolling numbers) cost one shaping pass and one mesh, no more.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/text/QuadMesh.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextLabel : public Node {
 public:
  static constexpr float kItalicShear = 0.21f;  // tan 12 degrees

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }

  // Lines wrap at the wrap width (0: only at newlines). The box fixes the content size; 0 in either
  // direction sizes the label to its text (to the wrap width across, when there is one).
  void setWrapWidth(float width);
  float wrapWidth() const { return params_.wrapWidth; }
  void setDimensions(Size box);
  Size dimensions() const { return {params_.boxWidth, params_.boxHeight}; }
  void setAlignment(TextHAlign hAlign, TextVAlign vAlign);
  void setHorizontalAlignment(TextHAlign align) { setAlignment(align, params_.vAlign); }
  void setVerticalAlignment(TextVAlign align) { setAlignment(params_.hAlign, align); }
  TextHAlign horizontalAlignment() const { return params_.hAlign; }
  TextVAlign verticalAlignment() const { return params_.vAlign; }
  void setAdditionalKerning(float kerning);
  float additionalKerning() const { return params_.extraKerning; }
  void setLineSpacing(float spacing);
  float lineSpacing() const { return params_.lineSpacing; }

  // The text's own colour and opacity, under the node's colour and opacity.
  void setTextColor(Color4B color);
  Color4B textColor() const { return textColor_; }
  void enableItalic(bool on);
  bool isItalic() const { return italic_; }
  void enableUnderline(bool on);
  bool isUnderline() const { return underline_; }
  void enableStrikethrough(bool on);
  bool isStrikethrough() const { return strike_; }
  // The shadow offset is in node units, y up.
  void enableShadow(Color4B color, Vec2 offset, int blurRadius);
  void disableShadow();
  bool isShadow() const { return shadow_; }

  // The current layout (laid out first if a setting changed since).
  const LaidOutText& laidOut();
  const ShapedText& shaped();
  size_t missingGlyphs();
  // How often the text was laid out and how often its quads were rebuilt.
  size_t layoutCount() const { return layouts_; }
  size_t meshBuildCount() const { return meshBuilds_; }
  const QuadMesh& mesh();

  void draw(DrawContext& context) override;

 protected:
  // Re-resolves the font when it may have changed; true when the text must be shaped again.
  virtual bool refreshFont() = 0;
  virtual void shape(const std::u32string& text, ShapedText& out) = 0;
  // The glyph quads of every layer; the base adds underline and strike-through after them.
  virtual void buildGlyphs(QuadMesh& mesh) = 0;
  virtual TextLineMetrics lineMetrics() const = 0;

  void invalidateLayout();
  void invalidateMesh() { meshDirty_ = true; }
  // Runs several setters with a single layout at the end (creation).
  void batchSettings(const std::function<void()>& settings);
  // The settings every create() takes besides the font.
  void configure(const std::string& text, float fontSize, Size dimensions, TextHAlign hAlign, TextVAlign vAlign);
  virtual void setFontSize(float size) = 0;

  float shear() const { return italic_ ? kItalicShear : 0.0f; }
  bool hasShadow() const { return shadow_; }
  Color4B shadowColor() const { return shadowColor_; }
  Vec2 shadowOffset() const { return shadowOffset_; }
  int shadowBlur() const { return shadowBlur_; }
  const ShapedText& currentShape() const { return shaped_; }
  const LaidOutText& currentLayout() const { return layout_; }

 private:
  void relayoutIfNeeded();
  void buildMesh();

  std::string text_;
  std::u32string codePoints_;
  TextLayoutParams params_;
  Color4B textColor_{255, 255, 255, 255};
  bool italic_ = false;
  bool underline_ = false;
  bool strike_ = false;
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 255};
  Vec2 shadowOffset_;
  int shadowBlur_ = 0;

  ShapedText shaped_;
  LaidOutText layout_;
  bool layoutDirty_ = true;
  bool deferLayout_ = false;
  bool meshDirty_ = true;
  QuadMesh mesh_;
  size_t layouts_ = 0;
  size_t meshBuilds_ = 0;
};

}  // namespace engine
