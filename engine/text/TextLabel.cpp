// Shared label behaviour: change tracking, lazy relayout, mesh rebuilds, decorations.
#include "engine/text/TextLabel.h"

#include <algorithm>

#include "engine/text/SizedFont.h"
#include "engine/text/Utf8.h"

namespace engine {

// Setters compare the new value with the stored one and mark either layout and mesh or the mesh
// alone as stale. Layout then runs at once, unless a batch defers it, by shaping the code points
// and placing the glyphs; the mesh waits until mesh() is called, usually from draw(). Subclasses
// supply the font, the shaping and the glyph quads through virtual hooks. Each layout also makes
// the mesh stale, so quads have to be built after it, the order mesh() keeps.
void TextLabel::invalidateLayout() {
  layoutDirty_ = true;
  meshDirty_ = true;
  if (!deferLayout_) relayoutIfNeeded();  // keeps the content size true for whoever reads it next
}

// deferLayout_ is a flag and not a count, so a batch started inside another would end the deferral
// for both. Reading laidOut() inside a batch still lays out, since relayoutIfNeeded does not look
// at the flag.
void TextLabel::batchSettings(const std::function<void()>& settings) {
  deferLayout_ = true;
  settings();
  deferLayout_ = false;
  relayoutIfNeeded();
}

// The width serves as both wrap width and box width, so lines wrap at the same edge they are
// aligned to. Outside batchSettings each changed setting here would cost its own layout.
void TextLabel::configure(const std::string& text, float fontSize, Size dimensions, TextHAlign hAlign,
                          TextVAlign vAlign) {
  setFontSize(fontSize);
  setWrapWidth(dimensions.width);
  setDimensions(dimensions);
  setAlignment(hAlign, vAlign);
  setString(text);
}

void TextLabel::setString(const std::string& text) {
  // The count lets the first call through even when the text is empty and equals the initial
  // text_, so the label still gets a layout and a content size.
  if (text == text_ && layouts_ > 0) return;
  text_ = text;
  decodeUtf8Into(text_, codePoints_);
  invalidateLayout();
}

void TextLabel::setWrapWidth(float width) {
  if (width == params_.wrapWidth) return;
  params_.wrapWidth = width;
  invalidateLayout();
}

void TextLabel::setDimensions(Size box) {
  if (box.width == params_.boxWidth && box.height == params_.boxHeight) return;
  params_.boxWidth = box.width;
  params_.boxHeight = box.height;
  invalidateLayout();
}

void TextLabel::setAlignment(TextHAlign hAlign, TextVAlign vAlign) {
  if (hAlign == params_.hAlign && vAlign == params_.vAlign) return;
  params_.hAlign = hAlign;
  params_.vAlign = vAlign;
  invalidateLayout();
}

void TextLabel::setAdditionalKerning(float kerning) {
  if (kerning == params_.extraKerning) return;
  params_.extraKerning = kerning;
  invalidateLayout();
}

void TextLabel::setLineSpacing(float spacing) {
  if (spacing == params_.lineSpacing) return;
  params_.lineSpacing = spacing;
  invalidateLayout();
}

void TextLabel::setTextColor(Color4B color) {
  if (color == textColor_) return;
  textColor_ = color;
  invalidateMesh();
}

void TextLabel::enableItalic(bool on) {
  if (on == italic_) return;
  italic_ = on;
  invalidateMesh();
}

void TextLabel::enableUnderline(bool on) {
  if (on == underline_) return;
  underline_ = on;
  invalidateMesh();
}

void TextLabel::enableStrikethrough(bool on) {
  if (on == strike_) return;
  strike_ = on;
  invalidateMesh();
}

void TextLabel::enableShadow(Color4B color, Vec2 offset, int blurRadius) {
  // Clamped before the comparison, so repeating a radius above the limit counts as unchanged.
  blurRadius = std::clamp(blurRadius, 0, int(GlyphStyle::kMaxBlur));
  if (shadow_ && color == shadowColor_ && offset == shadowOffset_ && blurRadius == shadowBlur_) return;
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowBlur_ = blurRadius;
  invalidateMesh();
}

void TextLabel::disableShadow() {
  if (!shadow_) return;
  shadow_ = false;
  invalidateMesh();
}

void TextLabel::relayoutIfNeeded() {
  // Asked before the dirty check because the font can change without any setter being called; a
  // clean label must then be shaped again too.
  if (refreshFont()) layoutDirty_ = true;
  if (!layoutDirty_) return;
  shape(codePoints_, shaped_);
  TextLayout::layoutInto(codePoints_, shaped_, params_, layout_);
  layoutDirty_ = false;
  meshDirty_ = true;
  ++layouts_;
  setContentSize({layout_.width, layout_.height});
}

const LaidOutText& TextLabel::laidOut() {
  relayoutIfNeeded();
  return layout_;
}

const ShapedText& TextLabel::shaped() {
  relayoutIfNeeded();
  return shaped_;
}

size_t TextLabel::missingGlyphs() {
  return shaped().missing;
}

const QuadMesh& TextLabel::mesh() {
  relayoutIfNeeded();
  if (meshDirty_) buildMesh();
  return mesh_;
}

void TextLabel::buildMesh() {
  mesh_.clear();
  meshDirty_ = false;
  ++meshBuilds_;
  buildGlyphs(mesh_);
  if (!underline_ && !strike_) return;
  const TextLineMetrics metrics = lineMetrics();
  for (const TextLine& line : layout_.lines) {
    mesh_.addTextLines(metrics, line.left, line.baseline, line.width, underline_, strike_, textColor_);
  }
}

void TextLabel::draw(DrawContext& context) {
  const QuadMesh& quads = mesh();
  quads.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine
