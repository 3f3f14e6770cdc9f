// Greedy line filling: the last break opportunity before the overflowing glyph ends the line.
#include "engine/text/LineBreaker.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr float kSlack = 0.01f;  // rounding in advances must not push a glyph that fits onto the next line

bool noBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?:;)]}%'\"，。、！？：；）」』】〉》〕…・ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{（「『【〈《〔";
  return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

bool LineBreaker::isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool LineBreaker::canBreakBetween(char32_t before, char32_t after) {
  if (after == U' ') return false;
  if (before == U' ') return true;
  if (noBreakBefore(after) || noBreakAfter(before)) return false;
  if (isWide(before) || isWide(after)) return true;
  return before == U'-';
}

std::vector<LinePiece> LineBreaker::split(std::u32string_view text, const std::vector<ShapedGlyph>& glyphs,
                                          float extraKerning, float wrapWidth, float firstLineWidth) {
  std::vector<LinePiece> pieces;
  splitInto(text, glyphs, extraKerning, wrapWidth, firstLineWidth, pieces);
  return pieces;
}

void LineBreaker::splitInto(std::u32string_view text, const std::vector<ShapedGlyph>& glyphs, float extraKerning,
                            float wrapWidth, float firstLineWidth, std::vector<LinePiece>& pieces) {
  const auto charOf = [&](size_t i) -> char32_t {
    const uint32_t cluster = glyphs[i].cluster;
    return cluster < text.size() ? text[cluster] : U' ';
  };
  const auto opportunityBefore = [&](size_t i, size_t start) {
    return i > start && glyphs[i].cluster != glyphs[i - 1].cluster && canBreakBetween(charOf(i - 1), charOf(i));
  };
  const auto piece = [&](size_t begin, size_t end, bool newline) {
    LinePiece p;
    p.begin = begin;
    p.end = end;
    p.endsWithNewline = newline;
    size_t last = end;
    while (last > begin && charOf(last - 1) == U' ') --last;
    for (size_t k = begin; k < last; ++k) p.width += glyphs[k].advance + extraKerning;
    if (last > begin) p.width -= extraKerning;
    return p;
  };

  pieces.clear();
  const bool wrap = wrapWidth > 0.0f;
  size_t start = 0;
  float pen = 0;
  size_t lastBreak = 0;  // 0: none on this line (a line never breaks before its own first glyph)
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const ShapedGlyph& glyph = glyphs[i];
    if (glyph.flags & ShapedGlyph::kNewline) {
      pieces.push_back(piece(start, i, true));
      start = i + 1, pen = 0, lastBreak = 0;
      continue;
    }
    if (wrap && opportunityBefore(i, start)) lastBreak = i;
    // A glyph may overflow the line left after a break too (a long word after a space), so repeat.
    while (wrap && charOf(i) != U' ') {
      const float limit = pieces.empty() ? std::min(firstLineWidth, wrapWidth) : wrapWidth;
      if (pen + glyph.advance <= limit + kSlack) break;
      size_t end = start;
      if (lastBreak > start) {
        end = lastBreak;
      } else if (pieces.empty() && limit < wrapWidth) {
        // The word does not fit the room left on the row: it starts the next one (empty first piece).
      } else if (i > start) {
        end = i;
        while (end > start + 1 && glyphs[end].cluster == glyphs[end - 1].cluster) --end;
      } else {
        break;  // one glyph wider than a whole line: it stands alone
      }
      pieces.push_back(piece(start, end, false));
      start = end;
      while (start < i && charOf(start) == U' ') ++start;
      pen = 0, lastBreak = 0;
      for (size_t k = start; k < i; ++k) {
        if (opportunityBefore(k, start)) lastBreak = k;
        pen += glyphs[k].advance + extraKerning;
      }
      if (opportunityBefore(i, start)) lastBreak = i;
    }
    pen += glyph.advance + extraKerning;
  }
  pieces.push_back(piece(start, glyphs.size(), false));
}

}  // namespace engine
