// One rasterised glyph on the CPU: an 8-bit coverage image and where it sits against the pen position.
// Shadows are these images box-blurred; the atlas stores them as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;                 // from the pen position to the image's left edge, in pixels
  int top = 0;                  // from the baseline up to the image's top edge, in pixels
  std::vector<uint8_t> pixels;  // width x height coverage, rows top to bottom

  // Spreads the image with a box blur of the radius, run twice (close to a tent filter, which keeps
  // shadows soft without a wide kernel), growing it by twice the radius on every side so no ink is cut.
  void blur(int radius);
};

}  // namespace engine
