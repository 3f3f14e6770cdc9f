// Greedy row filling over elements; text runs reuse the label line breaker with the room left on the row.
#include "engine/text/RichTextLayout.h"

#include <algorithm>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Turns a list of elements into placed glyphs, boxes and rows in two passes. The layout call
// shapes each text run and feeds runs, boxes and breaks in order to one Flow, which moves a pen
// along the last row and appends to the shared result. Heights stay relative to each row's
// baseline until finish stacks the rows, so finish must run once, after the last element. A second
// run would add the baselines to the glyphs again.
class Flow {
 public:
  Flow(RichTextLayoutResult& out, const RichTextLayoutParams& params, float emptyAscent, float emptyDescent)
      : out_(out), params_(params), emptyAscent_(emptyAscent), emptyDescent_(emptyDescent) {
    out_.rows.emplace_back();
  }

  bool wraps() const { return !params_.singleLine && params_.width > 0; }
  float x() const { return x_; }
  // Clamped because a box wider than the row leaves the pen past the edge: width 100 with x_ at
  // 150 gives 0, not -50.
  float roomLeft() const { return std::max(0.0f, params_.width - x_); }

  void newRow() {
    // The row's width is taken from the pen before it is reset. The last row has no successor, so
    // finish records its width.
    out_.rows.back().width = x_;
    out_.rows.emplace_back();
    x_ = 0;
  }

  void addText(size_t element, const std::u32string& text, const ShapedText& shaped) {
    const float wrap = wraps() ? params_.width : 0.0f;
    const std::vector<LinePiece> pieces = LineBreaker::split(text, shaped.glyphs, 0.0f, wrap, roomLeft());
    for (size_t p = 0; p < pieces.size(); ++p) {
      const LinePiece& piece = pieces[p];
      // The final piece leaves its row open, so the next element continues right after it.
      if (p > 0) newRow();
      // An empty first piece of several means the run starts on the next row.
      if (piece.begin == piece.end && (p + 1 < pieces.size() || text.empty())) continue;
      // An empty last piece of a non-empty text still gets an item with no glyphs, so its row
      // takes this font's height instead of the empty-row height.
      RichTextItem item;
      item.element = element;
      item.row = out_.rows.size() - 1;
      item.x = x_;
      item.firstGlyph = static_cast<uint32_t>(out_.glyphs.size());
      float pen = 0;
      for (size_t g = piece.begin; g < piece.end; ++g) {
        const ShapedGlyph& source = shaped.glyphs[g];
        PlacedGlyph placed;
        placed.glyph = source.glyph;
        placed.font = source.font;
        placed.x = x_ + pen + source.offsetX;
        placed.y = source.offsetY;
        placed.cluster = source.cluster;
        out_.glyphs.push_back(placed);
        pen += source.advance;
      }
      item.glyphCount = static_cast<uint32_t>(out_.glyphs.size()) - item.firstGlyph;
      item.width = piece.width;
      item.height = shaped.ascender + shaped.descender;
      grow(shaped.ascender, shaped.descender);
      out_.items.push_back(item);
      // The pen moves by the summed advances, not by piece.width, so the next element starts after
      // all glyphs placed here.
      x_ += pen;
    }
  }

  void addBox(size_t element, float width, float height) {
    // The x_ > 0 test keeps a box wider than the row from leaving an empty row above it. With
    // width 200, a 60-wide box still fits at x 140 but moves down at x 150.
    if (wraps() && x_ > 0 && x_ + width > params_.width) newRow();
    RichTextItem item;
    item.element = element;
    item.row = out_.rows.size() - 1;
    item.x = x_;
    item.width = width;
    item.height = height;
    grow(height, 0);
    out_.items.push_back(item);
    x_ += width;
  }

  // Rows get their baselines top-down once every row is known; items move from row-relative to final.
  void finish() {
    out_.rows.back().width = x_;
    float total = 0;
    for (size_t r = 0; r < out_.rows.size(); ++r) {
      RichTextRow& row = out_.rows[r];
      // A flag rather than a zero-height test, so a row holding just a zero-height box keeps its
      // height of 0.
      if (!row.used) {
        row.ascent = emptyAscent_;
        row.descent = emptyDescent_;
      }
      total += row.ascent + row.descent + (r > 0 ? params_.lineSpacing : 0.0f);
      out_.width = std::max(out_.width, row.width);
    }
    out_.height = total;
    // Two rows of ascent 16 and descent 4 with spacing 4 give a total of 44. Their baselines are
    // 44 - 16 = 28 and 20 - 16 = 4, which puts the block's bottom at 0.
    float top = total;
    for (RichTextRow& row : out_.rows) {
      row.baseline = top - row.ascent;
      top -= row.ascent + row.descent + params_.lineSpacing;
    }
    for (RichTextItem& item : out_.items) {
      const float baseline = out_.rows[item.row].baseline;
      item.y = baseline;
      // Boxes have a glyphCount of 0, so the loop passes over them.
      for (uint32_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
        out_.glyphs[g].y += baseline;
        out_.glyphs[g].line = static_cast<uint16_t>(item.row);
      }
    }
  }

 private:
  void grow(float ascent, float descent) {
    RichTextRow& row = out_.rows.back();
    row.ascent = std::max(row.ascent, ascent);
    row.descent = std::max(row.descent, descent);
    row.used = true;
  }

  RichTextLayoutResult& out_;
  const RichTextLayoutParams& params_;
  float emptyAscent_;
  float emptyDescent_;
  float x_ = 0;
};

}  // namespace

RichTextLayoutResult RichTextLayout::layout(const std::vector<RichElement>& elements,
                                            const RichTextLayoutParams& params, const BoxSizer& sizer,
                                            FontLibrary& library) {
  RichTextLayoutResult out;
  // Sized up front so that shaped[e] matches elements[e]; boxes and breaks leave their slots
  // empty.
  out.shaped.resize(elements.size());
  // An empty row (two <br/> in a row) is as tall as a line of the first element's font.
  const RichTextStyle& first = elements.empty() ? RichTextStyle() : elements.front().style;
  // Nothing is drawn from this shaping; it supplies just the ascender and descender for empty
  // rows.
  const ShapedText empty = library.shaper().shape(U"", library.chain(first.face), first.size, false);
  Flow flow(out, params, empty.ascender, empty.descender);
  for (size_t e = 0; e < elements.size(); ++e) {
    const RichElement& element = elements[e];
    switch (element.kind) {
      case RichElement::Kind::Text: {
        const std::u32string text = decodeUtf8(element.text);
        out.shaped[e] =
            library.shaper().shape(text, library.chain(element.style.face), element.style.size, element.style.bold);
        out.missing += out.shaped[e].missing;
        flow.addText(e, text, out.shaped[e]);
        break;
      }
      case RichElement::Kind::NewLine:
        flow.newRow();
        break;
      case RichElement::Kind::Picture:
      case RichElement::Kind::Custom: {
        float width = element.width, height = element.height;
        // The sizer starts from the size in the markup and may replace it. Without a sizer that
        // size stands.
        if (sizer) sizer(element, width, height);
        flow.addBox(e, std::max(0.0f, width), std::max(0.0f, height));
        break;
      }
    }
  }
  flow.finish();
  return out;
}

}  // namespace engine
