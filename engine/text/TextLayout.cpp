// Line placement and alignment over the pieces the line breaker cuts.
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/LineBreaker.h"

namespace engine {

// Shaped glyphs become aligned lines in a box. The line breaker cuts the glyph list into pieces,
// the box size is settled from them or from the parameters, and a pen then walks each piece from
// its aligned left edge. layout() is layoutInto() with a fresh result.
LaidOutText TextLayout::layout(std::u32string_view text, const ShapedText& shaped, const TextLayoutParams& params) {
  LaidOutText out;
  layoutInto(text, shaped, params, out);
  return out;
}

void TextLayout::layoutInto(std::u32string_view text, const ShapedText& shaped, const TextLayoutParams& params,
                            LaidOutText& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.ascender = shaped.ascender;
  out.descender = shaped.descender;
  const float wrap = std::max(0.0f, params.wrapWidth);
  // Each thread has its own copy, overwritten by the next layout on that thread.
  static thread_local std::vector<LinePiece> pieces;  // reused: layout runs for labels that change every frame
  LineBreaker::splitInto(text, shaped.glyphs, params.extraKerning, wrap, wrap, pieces);

  const float lineHeight = std::max(shaped.lineHeight, shaped.ascender + shaped.descender);
  const float step = lineHeight + params.lineSpacing;
  // Spacing falls only between lines: three lines of height 20 with spacing 4 take 20 + 2 * 24 =
  // 68. Strongly negative spacing can push this below 0, hence the floor on out.height.
  const float contentHeight = lineHeight + step * static_cast<float>(pieces.size() - 1);
  float widest = 0;
  for (const LinePiece& piece : pieces) widest = std::max(widest, piece.width);
  out.width = params.boxWidth > 0 ? params.boxWidth : (wrap > 0 ? wrap : widest);
  out.height = params.boxHeight > 0 ? params.boxHeight : std::max(0.0f, contentHeight);

  // y grows upward, so the first line hangs from the top edge. With a box of 100 and content of
  // 68, top is 100, 84 when centred and 68 at the bottom. Taller content makes the difference
  // negative and sticks out of the box.
  float top = out.height;
  if (params.vAlign == TextVAlign::Center) top -= (out.height - contentHeight) / 2;
  if (params.vAlign == TextVAlign::Bottom) top -= out.height - contentHeight;

  for (size_t l = 0; l < pieces.size(); ++l) {
    const LinePiece& piece = pieces[l];
    TextLine line;
    line.width = piece.width;
    line.baseline = top - shaped.ascender - step * static_cast<float>(l);
    if (params.hAlign == TextHAlign::Center) line.left = (out.width - piece.width) / 2;
    if (params.hAlign == TextHAlign::Right) line.left = out.width - piece.width;
    line.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
    float pen = line.left;
    for (size_t g = piece.begin; g < piece.end; ++g) {
      const ShapedGlyph& source = shaped.glyphs[g];
      PlacedGlyph placed;
      placed.glyph = source.glyph;
      placed.font = source.font;
      placed.line = static_cast<uint16_t>(l);
      placed.x = pen + source.offsetX;
      placed.y = line.baseline + source.offsetY;
      placed.cluster = source.cluster;
      out.glyphs.push_back(placed);
      // The offsets are left out of the pen, so they move their own glyph without shifting those
      // after it.
      pen += source.advance + params.extraKerning;
    }
    line.glyphCount = static_cast<uint32_t>(out.glyphs.size()) - line.firstGlyph;
    out.lines.push_back(line);
  }
}

}  // namespace engine
