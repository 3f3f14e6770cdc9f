// The separable box blur behind soft text shadows.
#include "engine/text/GlyphBitmap.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// One pass along rows (stride 1) or columns (stride width) with a running sum.
void boxPass(std::vector<uint8_t>& pixels, int lines, int length, int step, int lineStep, int radius) {
  // Results wait in a separate line because the running sum still subtracts original values behind
  // the current pixel.
  std::vector<uint8_t> line(static_cast<size_t>(length));
  const int window = 2 * radius + 1;
  for (int l = 0; l < lines; ++l) {
    const size_t base = static_cast<size_t>(l) * static_cast<size_t>(lineStep);
    const auto at = [&](int k) -> int {
      return k < 0 || k >= length ? 0 : pixels[base + static_cast<size_t>(k) * static_cast<size_t>(step)];
    };
    int sum = 0;
    for (int k = -radius; k <= radius; ++k) sum += at(k);
    for (int k = 0; k < length; ++k) {
      // Half the window is added to round to nearest: with radius 1 a lone 255 becomes (255 + 1) /
      // 3 = 85 in three pixels.
      line[static_cast<size_t>(k)] = static_cast<uint8_t>((sum + window / 2) / window);
      sum += at(k + radius + 1) - at(k - radius);
    }
    for (int k = 0; k < length; ++k) pixels[base + static_cast<size_t>(k) * static_cast<size_t>(step)] = line[k];
  }
}

}  // namespace

void GlyphBitmap::blur(int radius) {
  if (radius <= 0) return;
  // Radius 2 gives a margin of 4, so a 10 x 12 image becomes 18 x 20.
  const int margin = 2 * radius;  // two passes spread ink that far
  const int grownWidth = width + 2 * margin;
  const int grownHeight = height + 2 * margin;
  std::vector<uint8_t> grown(static_cast<size_t>(grownWidth) * static_cast<size_t>(grownHeight), 0);
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, width,
                grown.begin() + static_cast<ptrdiff_t>(y + margin) * grownWidth + margin);
  }
  for (int pass = 0; pass < 2; ++pass) {
    boxPass(grown, grownHeight, grownWidth, 1, grownWidth, radius);
    // The same pass runs down columns by swapping the counts and the strides.
    boxPass(grown, grownWidth, grownHeight, grownWidth, 1, radius);
  }
  pixels = std::move(grown);
  width = grownWidth;
  height = grownHeight;
  // The origin moves with the margin so the ink stays put against the pen: left 1, top 9 become -3
  // and 13 for a margin of 4.
  left -= margin;
  top += margin;
}

}  // namespace engine
