// Glyph images of one font at one size, packed into square 8-bit pages on the CPU. Every variant a label
// asks for (plain, bold, outlined, blurred for a shadow) is its own entry, rasterised once and kept, so a
// label whose text changes every frame only looks glyphs up. Pages count their changes; whoever mirrors
// them into textures uploads a page again when its version moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphBitmap.h"

namespace engine {

class GlyphAtlas {
 public:
  static constexpr int kDefaultPageSize = 512;
  static constexpr int kPadding = 1;  // empty pixels around every image, so linear filtering never bleeds

  struct Entry {
    uint16_t page = 0;
    uint16_t x = 0, y = 0;           // top-left corner in the page
    uint16_t width = 0, height = 0;  // 0 for glyphs with no ink (spaces)
    int16_t left = 0, top = 0;       // as in GlyphBitmap
  };

  struct Page {
    int size = 0;
    std::vector<uint8_t> pixels;  // size x size coverage, rows top to bottom
    uint32_t version = 0;         // bumped by every insert that drew into this page
  };

  explicit GlyphAtlas(int pageSize = kDefaultPageSize);

  // Unique for the process, so texture mirrors never mistake a new atlas for an old one at the same address.
  uint64_t serial() const { return serial_; }

  // Entries stay at the same address for the atlas's life.
  const Entry* find(uint64_t key) const;
  const Entry* insert(uint64_t key, const GlyphBitmap& bitmap);

  const std::vector<Page>& pages() const { return pages_; }
  size_t entryCount() const { return entries_.size(); }

 private:
  struct Shelf {
    int page = 0;
    int y = 0;
    int height = 0;
    int x = 0;
  };

  bool place(int width, int height, int& page, int& x, int& y);
  int addPage(int minimumSize);

  int pageSize_;
  uint64_t serial_;
  std::vector<Page> pages_;
  std::vector<Shelf> shelves_;
  std::vector<int> pageUsedHeight_;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
