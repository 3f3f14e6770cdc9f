// Turns characters into positioned glyphs with HarfBuzz. Each character goes to the first face of the
// chain that has it (spaces and combining marks stay with the run they are in), each run of one face is
// shaped in one go, so kerning and ligatures work within a font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/ShapedText.h"

typedef struct hb_buffer_t hb_buffer_t;

namespace engine {

class FontFace;

class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Text is laid out left to right. A '\n' becomes a newline glyph, a tab a space; other control
  // characters are left out. With an empty chain nothing is shaped and every character counts as missing.
  ShapedText shape(std::u32string_view text, const std::vector<FontFace*>& chain, float pixelSize, bool bold);
  // The same into an existing result, reusing its storage (labels that change every frame).
  void shapeInto(std::u32string_view text, const std::vector<FontFace*>& chain, float pixelSize, bool bold,
                 ShapedText& out);

 private:
  void shapeRun(std::u32string_view text, size_t begin, size_t end, SizedFont* font, uint16_t slot, float boldExtra,
                ShapedText& out);

  hb_buffer_t* buffer_;
  std::u32string scratch_;
  std::vector<SizedFont*> sized_;
};

}  // namespace engine
