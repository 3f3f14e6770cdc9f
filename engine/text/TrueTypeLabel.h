// A text node drawn from a TrueType or OpenType font: size, colour and opacity, horizontal and vertical
// alignment, wrap width and box, extra kerning, line spacing, bold (emboldened glyphs), italic (sheared
// quads), outline, glow, shadow (offset copy, blurred when its radius is above 0), underline and
// strike-through. Text is laid out again only when the text or a setting that moves glyphs changed, so
// labels that change every frame (damage numbers, countdowns) cost a shaping pass and a mesh, no more.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/QuadMesh.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TrueTypeLabel : public Node {
 public:
  static constexpr float kItalicShear = 0.21f;  // tan 12 degrees
  static constexpr int kGlowSize = 3;

  static RefPtr<TrueTypeLabel> create(const std::string& text, const std::string& fontFile, float fontSize,
                                      Size dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                      TextVAlign vAlign = TextVAlign::Top);
  TrueTypeLabel();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }

  void setFontFile(const std::string& path, int faceIndex = 0);
  const std::string& fontFile() const { return fontFile_; }
  void setFontSize(float size);
  float fontSize() const { return fontSize_; }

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
  void enableBold(bool on);
  bool isBold() const { return bold_; }
  void enableItalic(bool on);
  bool isItalic() const { return italic_; }
  void enableUnderline(bool on);
  bool isUnderline() const { return underline_; }
  void enableStrikethrough(bool on);
  bool isStrikethrough() const { return strike_; }
  void enableOutline(Color4B color, int size);
  void disableOutline();
  int outlineSize() const { return outline_; }
  // A soft halo in the glow colour around the glyphs (and their outline).
  void enableGlow(Color4B color);
  void disableGlow();
  bool isGlow() const { return glow_; }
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
  // The faces to shape with; the system-font label resolves a name instead of a file.
  virtual FontChain resolveChain(FontLibrary& library);
  void fontChanged();
  // Runs several setters with a single layout at the end (creation).
  void batchSettings(const std::function<void()>& settings);
  // The settings every create() takes besides the font.
  void configure(const std::string& text, float fontSize, Size dimensions, TextHAlign hAlign, TextVAlign vAlign);

 private:
  void relayoutIfNeeded();
  void invalidateLayout();
  void invalidateMesh() { meshDirty_ = true; }
  void buildMesh();

  std::string text_;
  std::u32string codePoints_;
  std::string fontFile_;
  int faceIndex_ = 0;
  float fontSize_ = 12;
  TextLayoutParams params_;
  Color4B textColor_{255, 255, 255, 255};
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strike_ = false;
  int outline_ = 0;
  Color4B outlineColor_{0, 0, 0, 255};
  bool glow_ = false;
  Color4B glowColor_{255, 255, 255, 255};
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 255};
  Vec2 shadowOffset_;
  int shadowBlur_ = 0;

  FontChain chain_;
  uint32_t chainGeneration_ = 0;  // FontLibrary generation the chain was resolved in; 0: not yet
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
