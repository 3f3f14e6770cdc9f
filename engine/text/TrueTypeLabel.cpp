// TrueType label: lazy relayout, and the mesh in layers (shadow, glow, outline, fill, lines).
#include "engine/text/TrueTypeLabel.h"

#include "engine/text/Utf8.h"

namespace engine {

RefPtr<TrueTypeLabel> TrueTypeLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  RefPtr<TrueTypeLabel> label = makeRef<TrueTypeLabel>();
  label->batchSettings([&] {
    label->setFontFile(fontFile);
    label->configure(text, fontSize, dimensions, hAlign, vAlign);
  });
  return label;
}

void TrueTypeLabel::configure(const std::string& text, float fontSize, Size dimensions, TextHAlign hAlign,
                              TextVAlign vAlign) {
  setFontSize(fontSize);
  setWrapWidth(dimensions.width);
  setDimensions(dimensions);
  setAlignment(hAlign, vAlign);
  setString(text);
}

TrueTypeLabel::TrueTypeLabel() = default;

void TrueTypeLabel::invalidateLayout() {
  layoutDirty_ = true;
  meshDirty_ = true;
  if (!deferLayout_) relayoutIfNeeded();  // keeps the content size true for whoever reads it next
}

void TrueTypeLabel::batchSettings(const std::function<void()>& settings) {
  deferLayout_ = true;
  settings();
  deferLayout_ = false;
  relayoutIfNeeded();
}

void TrueTypeLabel::fontChanged() {
  chainGeneration_ = 0;
  invalidateLayout();
}

void TrueTypeLabel::setString(const std::string& text) {
  if (text == text_ && layouts_ > 0) return;
  text_ = text;
  decodeUtf8Into(text_, codePoints_);
  invalidateLayout();
}

void TrueTypeLabel::setFontFile(const std::string& path, int faceIndex) {
  if (path == fontFile_ && faceIndex == faceIndex_) return;
  fontFile_ = path;
  faceIndex_ = faceIndex;
  fontChanged();
}

void TrueTypeLabel::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  invalidateLayout();
}

void TrueTypeLabel::setWrapWidth(float width) {
  if (width == params_.wrapWidth) return;
  params_.wrapWidth = width;
  invalidateLayout();
}

void TrueTypeLabel::setDimensions(Size box) {
  if (box.width == params_.boxWidth && box.height == params_.boxHeight) return;
  params_.boxWidth = box.width;
  params_.boxHeight = box.height;
  invalidateLayout();
}

void TrueTypeLabel::setAlignment(TextHAlign hAlign, TextVAlign vAlign) {
  if (hAlign == params_.hAlign && vAlign == params_.vAlign) return;
  params_.hAlign = hAlign;
  params_.vAlign = vAlign;
  invalidateLayout();
}

void TrueTypeLabel::setAdditionalKerning(float kerning) {
  if (kerning == params_.extraKerning) return;
  params_.extraKerning = kerning;
  invalidateLayout();
}

void TrueTypeLabel::setLineSpacing(float spacing) {
  if (spacing == params_.lineSpacing) return;
  params_.lineSpacing = spacing;
  invalidateLayout();
}

void TrueTypeLabel::setTextColor(Color4B color) {
  if (color == textColor_) return;
  textColor_ = color;
  invalidateMesh();
}

void TrueTypeLabel::enableBold(bool on) {
  if (on == bold_) return;
  bold_ = on;
  invalidateLayout();  // emboldening widens advances
}

void TrueTypeLabel::enableItalic(bool on) {
  if (on == italic_) return;
  italic_ = on;
  invalidateMesh();
}

void TrueTypeLabel::enableUnderline(bool on) {
  if (on == underline_) return;
  underline_ = on;
  invalidateMesh();
}

void TrueTypeLabel::enableStrikethrough(bool on) {
  if (on == strike_) return;
  strike_ = on;
  invalidateMesh();
}

void TrueTypeLabel::enableOutline(Color4B color, int size) {
  size = std::clamp(size, 0, int(GlyphStyle::kMaxOutline));
  if (color == outlineColor_ && size == outline_) return;
  outlineColor_ = color;
  outline_ = size;
  invalidateMesh();
}

void TrueTypeLabel::disableOutline() {
  enableOutline(outlineColor_, 0);
}

void TrueTypeLabel::enableGlow(Color4B color) {
  if (glow_ && color == glowColor_) return;
  glow_ = true;
  glowColor_ = color;
  invalidateMesh();
}

void TrueTypeLabel::disableGlow() {
  if (!glow_) return;
  glow_ = false;
  invalidateMesh();
}

void TrueTypeLabel::enableShadow(Color4B color, Vec2 offset, int blurRadius) {
  blurRadius = std::clamp(blurRadius, 0, int(GlyphStyle::kMaxBlur));
  if (shadow_ && color == shadowColor_ && offset == shadowOffset_ && blurRadius == shadowBlur_) return;
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadowBlur_ = blurRadius;
  invalidateMesh();
}

void TrueTypeLabel::disableShadow() {
  if (!shadow_) return;
  shadow_ = false;
  invalidateMesh();
}

FontChain TrueTypeLabel::resolveChain(FontLibrary& library) {
  return library.chain(fontFile_, faceIndex_);
}

void TrueTypeLabel::relayoutIfNeeded() {
  FontLibrary& library = FontLibrary::shared();
  if (chainGeneration_ != library.generation()) {
    chain_ = resolveChain(library);
    chainGeneration_ = library.generation();
    layoutDirty_ = true;
  }
  if (!layoutDirty_) return;
  library.shaper().shapeInto(codePoints_, chain_, fontSize_, bold_, shaped_);
  TextLayout::layoutInto(codePoints_, shaped_, params_, layout_);
  layoutDirty_ = false;
  meshDirty_ = true;
  ++layouts_;
  setContentSize({layout_.width, layout_.height});
}

const LaidOutText& TrueTypeLabel::laidOut() {
  relayoutIfNeeded();
  return layout_;
}

const ShapedText& TrueTypeLabel::shaped() {
  relayoutIfNeeded();
  return shaped_;
}

size_t TrueTypeLabel::missingGlyphs() {
  return shaped().missing;
}

const QuadMesh& TrueTypeLabel::mesh() {
  relayoutIfNeeded();
  if (meshDirty_) buildMesh();
  return mesh_;
}

void TrueTypeLabel::buildMesh() {
  mesh_.clear();
  meshDirty_ = false;
  ++meshBuilds_;
  const float shear = italic_ ? kItalicShear : 0.0f;
  const auto layer = [&](GlyphStyle style, Vec2 offset, Color4B color) {
    for (const PlacedGlyph& glyph : layout_.glyphs) {
      SizedFont* font = shaped_.fonts[glyph.font];
      const GlyphAtlas::Entry& entry = font->glyph(glyph.glyph, style);
      mesh_.addGlyph(font->atlas(), entry, glyph.x + offset.x, glyph.y + offset.y, color, shear);
    }
  };
  if (shaped_.fonts.empty()) return;
  if (shadow_) layer(GlyphStyle::make(bold_, outline_, shadowBlur_), shadowOffset_, shadowColor_);
  if (glow_) layer(GlyphStyle::make(bold_, outline_ + kGlowSize, 2), {}, glowColor_);
  if (outline_ > 0) layer(GlyphStyle::make(bold_, outline_, 0), {}, outlineColor_);
  layer(GlyphStyle::make(bold_, 0, 0), {}, textColor_);
  if (!underline_ && !strike_) return;
  for (const TextLine& line : layout_.lines) {
    mesh_.addTextLines(*shaped_.fonts[0], line.left, line.baseline, line.width, underline_, strike_, textColor_);
  }
}

void TrueTypeLabel::draw(DrawContext& context) {
  const QuadMesh& quads = mesh();
  quads.draw(context, worldTransform(), displayedColor(), displayedOpacity());
}

}  // namespace engine
