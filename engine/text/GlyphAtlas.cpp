// Shelf packing: glyphs of one size are close in height, so rows of similar height waste little, and
// packing is a scan of a few shelves.
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// Packs glyph coverage images into square pages and remembers where each one went by key. An
// insert first looks the key up, then place picks a shelf or opens a new one, the pixels are
// copied in and the page's version moves. Pages, shelves and entries are only ever added, so a
// position handed out stays valid. pages_ and pageUsedHeight_ grow together in addPage and share
// one index.
GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) {
  static uint64_t next = 0;
  serial_ = ++next;
}

const GlyphAtlas::Entry* GlyphAtlas::find(uint64_t key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int GlyphAtlas::addPage(int minimumSize) {
  Page page;
  page.size = std::max(pageSize_, minimumSize);
  page.pixels.assign(static_cast<size_t>(page.size) * static_cast<size_t>(page.size), 0);
  pages_.push_back(std::move(page));
  pageUsedHeight_.push_back(0);
  return static_cast<int>(pages_.size()) - 1;
}

// Both sizes include one pixel of padding to the right and below. A 10 x 12 glyph needs 11 x 13
// and takes a shelf 13 to 19 high (13 + 13 / 3 + 2).
bool GlyphAtlas::place(int width, int height, int& page, int& x, int& y) {
  const int w = width + kPadding;
  const int h = height + kPadding;
  // A shelf fits when it is tall enough without being much taller than the glyph.
  for (Shelf& shelf : shelves_) {
    const int size = pages_[static_cast<size_t>(shelf.page)].size;
    if (shelf.height >= h && shelf.height <= h + h / 3 + 2 && shelf.x + w <= size) {
      page = shelf.page, x = shelf.x, y = shelf.y;
      shelf.x += w;
      return true;
    }
  }
  if (pages_.empty()) addPage(std::max(w, h) + kPadding);
  int last = static_cast<int>(pages_.size()) - 1;
  const auto fitsNewShelf = [&](int p) {
    const int size = pages_[static_cast<size_t>(p)].size;
    return pageUsedHeight_[static_cast<size_t>(p)] + h <= size && w + kPadding <= size;
  };
  // Only the last page is asked for a new shelf; earlier pages still fill through the shelves they
  // have. The minimum size gives a glyph larger than the normal page a page of its own.
  if (!fitsNewShelf(last)) last = addPage(std::max(w, h) + kPadding);
  Shelf shelf;
  shelf.page = last;
  shelf.y = std::max(pageUsedHeight_[static_cast<size_t>(last)], kPadding);
  shelf.height = h;
  shelf.x = kPadding + w;
  pageUsedHeight_[static_cast<size_t>(last)] = shelf.y + h;
  shelves_.push_back(shelf);
  page = last, x = kPadding, y = shelf.y;
  return true;
}

const GlyphAtlas::Entry* GlyphAtlas::insert(uint64_t key, const GlyphBitmap& bitmap) {
  if (const Entry* existing = find(key)) return existing;
  Entry entry;
  entry.left = static_cast<int16_t>(bitmap.left);
  entry.top = static_cast<int16_t>(bitmap.top);
  if (bitmap.width > 0 && bitmap.height > 0 &&
      bitmap.pixels.size() >= static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
    int page = 0, x = 0, y = 0;
    place(bitmap.width, bitmap.height, page, x, y);
    // Taken after place, which may add a page and move the others in memory.
    Page& target = pages_[static_cast<size_t>(page)];
    for (int row = 0; row < bitmap.height; ++row) {
      std::copy_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                  target.pixels.begin() + static_cast<ptrdiff_t>(y + row) * target.size + x);
    }
    ++target.version;
    entry.page = static_cast<uint16_t>(page);
    entry.x = static_cast<uint16_t>(x);
    entry.y = static_cast<uint16_t>(y);
    entry.width = static_cast<uint16_t>(bitmap.width);
    entry.height = static_cast<uint16_t>(bitmap.height);
  }
  // Images without ink, or with too few pixels, are stored with zero size, so their key is found
  // next time.
  return &entries_.emplace(key, entry).first->second;
}

}  // namespace engine
