// Flow layout of rich-text elements: text runs shaped in their own font and size, pictures and custom
// inline nodes as boxes, filled into rows by width (or all on one row), rows stacked top-down with a
// vertical space between them. Every item of a row sits on the row's baseline; boxes stand on it.
// Positions are pixels, y up, from the bottom-left corner of the laid-out block.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct RichTextLayoutParams {
  float width = 0;          // row width; 0 or singleLine: no wrapping
  bool singleLine = false;  // one row, broken only by <br/> and newlines
  float lineSpacing = 0;    // between rows
};

struct RichTextItem {
  size_t element = 0;
  size_t row = 0;
  float x = 0;  // text: pen start; box: left edge
  float y = 0;  // text: baseline; box: bottom edge
  float width = 0;
  float height = 0;
  uint32_t firstGlyph = 0;  // text: its range in RichTextLayoutResult::glyphs
  uint32_t glyphCount = 0;
};

struct RichTextRow {
  float width = 0;
  float ascent = 0;
  float descent = 0;
  float baseline = 0;
  bool used = false;  // holds at least one item
};

struct RichTextLayoutResult {
  std::vector<ShapedText> shaped;  // per element; empty for elements that are not text
  std::vector<RichTextItem> items;
  std::vector<PlacedGlyph> glyphs;  // font slots refer to shaped[item.element].fonts
  std::vector<RichTextRow> rows;
  float width = 0;  // the widest row: the real size
  float height = 0;
  size_t missing = 0;
};

class RichTextLayout {
 public:
  // How big a picture or custom element is drawn, asked once per box element.
  using BoxSizer = std::function<void(const RichElement& element, float& width, float& height)>;

  static RichTextLayoutResult layout(const std::vector<RichElement>& elements, const RichTextLayoutParams& params,
                                     const BoxSizer& sizer, FontLibrary& library = FontLibrary::shared());
};

}  // namespace engine
