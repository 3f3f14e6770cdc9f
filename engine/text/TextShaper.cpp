// Font itemisation over the fallback chain and HarfBuzz shaping of each run.
#include "engine/text/TextShaper.h"

#include <hb.h>

#include <algorithm>

#include "engine/text/FontFace.h"
#include "engine/text/SizedFont.h"

namespace engine {

namespace {

// Text is cut into runs that share one font of the fallback chain, and HarfBuzz shapes each run
// into a common glyph list in text order. shapeInto chooses the font character by character and
// closes the run when the font changes or a control character comes; glyphs name their font by its
// slot in out.fonts. The buffer and scratch storage are members reused between calls, so one
// shaper cannot serve two calls at the same time.
bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Characters that belong with whatever run they are in rather than choosing a font of their own.
bool followsRun(char32_t c) {
  // Joiners and variation selectors only work when shaped together with their neighbours, so they
  // must not break a run. The caller asks this only while a run is open; a leading space picks a
  // font like other characters.
  if (c == ' ' || c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F)) return true;
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

}  // namespace

TextShaper::TextShaper() : buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
  hb_buffer_destroy(buffer_);
}

void TextShaper::shapeRun(std::u32string_view text, size_t begin, size_t end, SizedFont* font, uint16_t slot,
                          float boldExtra, ShapedText& out) {
  if (begin >= end) return;
  hb_buffer_clear_contents(buffer_);
  // The whole text goes in with the run marked by offset and length, so HarfBuzz sees the context
  // around it and cluster values index the whole text, not the run.
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(begin), static_cast<int>(end - begin));
  // Set before the guess, which fills in only what is still unset; otherwise a right-to-left
  // script would choose its own direction.
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(font->hbFont(), buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph glyph;
    glyph.glyph = infos[i].codepoint;
    glyph.font = slot;
    glyph.cluster = infos[i].cluster;
    // Positions are in 1/64 pixel: an x_advance of 640 is 10 pixels.
    glyph.advance = static_cast<float>(positions[i].x_advance) / 64.0f + boldExtra;
    glyph.offsetX = static_cast<float>(positions[i].x_offset) / 64.0f;
    glyph.offsetY = static_cast<float>(positions[i].y_offset) / 64.0f;
    out.glyphs.push_back(glyph);
  }
}

ShapedText TextShaper::shape(std::u32string_view text, const std::vector<FontFace*>& chain, float pixelSize,
                             bool bold) {
  ShapedText out;
  shapeInto(text, chain, pixelSize, bold, out);
  return out;
}

void TextShaper::shapeInto(std::u32string_view input, const std::vector<FontFace*>& chain, float pixelSize, bool bold,
                           ShapedText& out) {
  out.glyphs.clear();
  out.fonts.clear();
  out.missing = 0;
  out.ascender = out.descender = out.lineHeight = 0;
  if (chain.empty()) {
    out.missing = input.size();
    return;
  }
  scratch_.assign(input.begin(), input.end());
  // One character replaces another, so indices in the copy still match the input and clusters stay
  // valid.
  std::replace(scratch_.begin(), scratch_.end(), U'\t', U' ');
  const std::u32string_view text = scratch_;

  std::vector<SizedFont*>& sized = sized_;
  sized.assign(chain.size(), nullptr);
  const auto fontAt = [&](size_t k) -> SizedFont* {
    if (sized[k] == nullptr) sized[k] = chain[k]->atSize(pixelSize);
    return sized[k];
  };
  // Gives a font its slot on first use and raises the line metrics to fit it, so an unused
  // fallback does not make lines taller. Chain entries that yield the same sized font share a
  // slot.
  const auto slotOf = [&](size_t k) -> uint16_t {
    SizedFont* font = fontAt(k);
    for (size_t s = 0; s < out.fonts.size(); ++s) {
      if (out.fonts[s] == font) return static_cast<uint16_t>(s);
    }
    out.fonts.push_back(font);
    out.ascender = std::max(out.ascender, font->ascender());
    out.descender = std::max(out.descender, font->descender());
    out.lineHeight = std::max(out.lineHeight, font->lineHeight());
    return static_cast<uint16_t>(out.fonts.size() - 1);
  };
  if (fontAt(0) == nullptr) {
    out.missing = input.size();
    return;
  }
  // The first font takes slot 0 even when no character uses it, so empty text still has a line
  // height.
  slotOf(0);

  size_t runStart = 0;
  size_t runFont = 0;
  bool inRun = false;
  const auto flush = [&](size_t end) {
    if (inRun) {
      SizedFont* font = fontAt(runFont);
      shapeRun(text, runStart, end, font, slotOf(runFont), bold ? font->boldExtra() : 0.0f, out);
    }
    inRun = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n' || isControl(c)) {
      flush(i);
      if (c == U'\n') {
        ShapedGlyph newline;
        newline.flags = ShapedGlyph::kNewline;
        newline.cluster = static_cast<uint32_t>(i);
        out.glyphs.push_back(newline);
      }
      continue;
    }
    size_t choice = chain.size();
    if (inRun && followsRun(c)) {
      choice = runFont;
    } else {
      for (size_t k = 0; k < chain.size(); ++k) {
        // A face that has the character but cannot be had at this size is passed over for the next
        // one.
        if (chain[k]->hasGlyph(c) && fontAt(k) != nullptr) {
          choice = k;
          break;
        }
      }
      if (choice == chain.size()) {
        // A character no face has is counted but still shaped, in the open run's font or else the
        // first, so it keeps a place in the line. A space is not counted.
        if (c != U' ') ++out.missing;
        choice = inRun ? runFont : 0;
      }
    }
    if (inRun && choice != runFont) flush(i);
    if (!inRun) {
      inRun = true;
      runStart = i;
      runFont = choice;
    }
  }
  // The loop closes a run only when something ends it, so the last one is closed here.
  flush(text.size());
}

}  // namespace engine
