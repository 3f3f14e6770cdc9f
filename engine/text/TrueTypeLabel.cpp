// TrueType label: font resolution through the chain and the glyph layers (shadow, glow, outline, fill).
#include "engine/text/TrueTypeLabel.h"

#include <algorithm>

namespace engine {

// Builds a label from a font file and draws it as stacked layers of glyph quads. Font, size and
// bold changes lead to a new layout through the base class, while outline and glow changes only
// rebuild the mesh. The font chain is cached with the library generation it came from and resolved
// again when that differs. Shaping fills the font slots that buildGlyphs and lineMetrics read, so
// it has to come first.
RefPtr<TrueTypeLabel> TrueTypeLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  RefPtr<TrueTypeLabel> label = makeRef<TrueTypeLabel>();
  label->batchSettings([&] {
    label->setFontFile(fontFile);
    label->configure(text, fontSize, dimensions, hAlign, vAlign);
  });
  return label;
}

void TrueTypeLabel::fontChanged() {
  // Makes the cached chain stale, and must precede invalidateLayout, which may call refreshFont
  // straight away.
  chainGeneration_ = 0;
  invalidateLayout();
}

void TrueTypeLabel::setFontFile(const std::string& path, int faceIndex) {
  if (path == fontFile_ && faceIndex == faceIndex_) return;
  fontFile_ = path;
  faceIndex_ = faceIndex;
  fontChanged();
}

void TrueTypeLabel::setFontSize(float size) {
  // The chain holds faces without a size, so it stays valid here; the size is passed on when
  // shaping.
  if (size == fontSize_) return;
  fontSize_ = size;
  invalidateLayout();
}

void TrueTypeLabel::enableBold(bool on) {
  if (on == bold_) return;
  bold_ = on;
  invalidateLayout();  // emboldening widens advances
}

void TrueTypeLabel::enableOutline(Color4B color, int size) {
  size = std::clamp(size, 0, int(GlyphStyle::kMaxOutline));
  // The outline does not enter shaping, so glyph positions stay as they are and a new mesh is
  // enough.
  if (color == outlineColor_ && size == outline_) return;
  outlineColor_ = color;
  outline_ = size;
  invalidateMesh();
}

void TrueTypeLabel::disableOutline() {
  // Passing the stored colour back keeps it, and size 0 makes buildGlyphs skip the layer.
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

FontChain TrueTypeLabel::resolveChain(FontLibrary& library) {
  return library.chain(fontFile_, faceIndex_);
}

bool TrueTypeLabel::refreshFont() {
  FontLibrary& library = FontLibrary::shared();
  if (chainGeneration_ == library.generation()) return false;
  chain_ = resolveChain(library);
  // Read after resolving, so a generation raised by the resolving itself would not force another
  // round next time.
  chainGeneration_ = library.generation();
  return true;
}

void TrueTypeLabel::shape(const std::u32string& text, ShapedText& out) {
  FontLibrary::shared().shaper().shapeInto(text, chain_, fontSize_, bold_, out);
}

void TrueTypeLabel::buildGlyphs(QuadMesh& mesh) {
  const ShapedText& shaped = currentShape();
  const LaidOutText& layout = currentLayout();
  // Without a usable font there are no slots to index, and the label draws no glyphs.
  if (shaped.fonts.empty()) return;
  const auto layer = [&](GlyphStyle style, Vec2 offset, Color4B color) {
    for (const PlacedGlyph& glyph : layout.glyphs) {
      SizedFont* font = shaped.fonts[glyph.font];
      mesh.addGlyph(font->atlas(), font->glyph(glyph.glyph, style), glyph.x + offset.x, glyph.y + offset.y, color,
                    shear());
    }
  };
  // Bottom to top, each layer whole, so an outline never covers a neighbour's fill.
  if (hasShadow()) layer(GlyphStyle::make(bold_, outline_, shadowBlur()), shadowOffset(), shadowColor());
  // The stroke is widened from the outline so the halo shows beyond it: an outline of 2 gives a
  // glow stroke of 5. Being drawn earlier, it lies under the outline.
  if (glow_) layer(GlyphStyle::make(bold_, outline_ + kGlowSize, 2), {}, glowColor_);
  if (outline_ > 0) layer(GlyphStyle::make(bold_, outline_, 0), {}, outlineColor_);
  layer(GlyphStyle::make(bold_, 0, 0), {}, textColor());
}

TextLineMetrics TrueTypeLabel::lineMetrics() const {
  const ShapedText& shaped = currentShape();
  // Slot 0 is the chain's first font, so underline and strike-through keep one position and
  // thickness even where fallback glyphs appear.
  return shaped.fonts.empty() ? TextLineMetrics() : TextLineMetrics::of(*shaped.fonts[0]);
}

}  // namespace engine
