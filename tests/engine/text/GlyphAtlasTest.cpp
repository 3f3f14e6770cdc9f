// Packing glyph images: no overlaps, pixels where the entry says, new pages when one is full, and the
// shadow blur.
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <numeric>

namespace engine {
namespace {

GlyphBitmap filled(int width, int height, uint8_t value) {
  GlyphBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.left = 1;
  bitmap.top = height;
  bitmap.pixels.assign(static_cast<size_t>(width * height), value);
  return bitmap;
}

TEST(GlyphAtlas, PacksWithoutOverlapAndSpillsToNewPages) {
  GlyphAtlas atlas(64);
  std::vector<GlyphAtlas::Entry> entries;
  for (uint32_t k = 0; k < 40; ++k) {
    const int w = 5 + static_cast<int>(k % 7), h = 8 + static_cast<int>(k % 5);
    entries.push_back(*atlas.insert(k, filled(w, h, static_cast<uint8_t>(k + 1))));
  }
  EXPECT_GT(atlas.pages().size(), 1u);
  for (uint32_t k = 0; k < entries.size(); ++k) {
    const GlyphAtlas::Entry& e = entries[k];
    const GlyphAtlas::Page& page = atlas.pages()[e.page];
    ASSERT_LE(e.x + e.width, page.size);
    ASSERT_LE(e.y + e.height, page.size);
    // Every pixel of the entry still holds its own value: nothing later drew over it.
    for (int y = 0; y < e.height; ++y) {
      for (int x = 0; x < e.width; ++x) {
        ASSERT_EQ(page.pixels[static_cast<size_t>((e.y + y) * page.size + e.x + x)], k + 1) << k;
      }
    }
    EXPECT_EQ(e.left, 1);
  }
  EXPECT_EQ(atlas.insert(3, filled(30, 30, 9))->width, entries[3].width);  // a key keeps its first image
}

TEST(GlyphAtlas, EmptyAndOversizedImages) {
  GlyphAtlas atlas(32);
  const GlyphAtlas::Entry* space = atlas.insert(1, GlyphBitmap());
  EXPECT_EQ(space->width, 0);
  EXPECT_TRUE(atlas.pages().empty());
  const GlyphAtlas::Entry* big = atlas.insert(2, filled(50, 40, 7));
  EXPECT_EQ(big->width, 50);
  EXPECT_GE(atlas.pages()[big->page].size, 52);
  EXPECT_EQ(atlas.pages()[big->page].version, 1u);
  EXPECT_EQ(atlas.find(2), big);
}

TEST(GlyphBitmap, BlurGrowsAndSpreadsKeepingInk) {
  GlyphBitmap dot = filled(3, 3, 255);
  dot.blur(2);
  ASSERT_EQ(dot.width, 11);
  EXPECT_EQ(dot.height, 11);
  EXPECT_EQ(dot.left, -3);
  EXPECT_EQ(dot.top, 7);
  const int total = std::accumulate(dot.pixels.begin(), dot.pixels.end(), 0);
  EXPECT_NEAR(total, 9 * 255, 9 * 255 / 20);  // rounding only: nothing spread off the image
  const auto at = [&](int x, int y) { return dot.pixels[static_cast<size_t>(y * 11 + x)]; };
  EXPECT_LT(at(5, 5), 255);  // centre softened
  EXPECT_GT(at(5, 5), at(5, 2));
  EXPECT_GT(at(5, 2), 0);
  EXPECT_LT(at(0, 0), at(5, 5) / 10);
}

}  // namespace
}  // namespace engine
