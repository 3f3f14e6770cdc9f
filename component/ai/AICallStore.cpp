/*
 * Carves objects out of the last chunk and adds another when they no longer fit; growing the chunk
 * list moves only the owning pointers, so stored objects keep their addresses.
 */
#include "component/ai/AICallStore.h"

#include <algorithm>

namespace kx {

namespace {

// Most machines fit in one chunk of this size; a larger one grows by doubling.
constexpr size_t kFirstChunkBytes = 1024;

}  // namespace

void* AICallStore::allocate(size_t size, size_t align) {
  if (!chunks_.empty()) {
    Chunk& last = chunks_.back();
    // Rounds up to the alignment: with 13 bytes used and align 8, the object starts at 16.
    const size_t start = (last.used + align - 1) / align * align;
    if (start + size <= last.size) {
      last.used = start + size;
      return last.bytes.get() + start;
    }
  }
  const size_t chunkSize = std::max(size, chunks_.empty() ? kFirstChunkBytes : chunks_.back().size * 2);
  Chunk& chunk = chunks_.emplace_back();
  chunk.bytes.reset(new std::byte[chunkSize]);
  chunk.size = chunkSize;
  chunk.used = size;
  return chunk.bytes.get();
}

void AICallStore::destroyAll() {
  // The objects live inside the chunks, so their destructors run first.
  for (auto it = destructors_.rbegin(); it != destructors_.rend(); ++it) it->destroy(it->object);
  destructors_.clear();
  chunks_.clear();
}

size_t AICallStore::bytesUsed() const {
  size_t used = 0;
  // Includes alignment padding.
  for (const Chunk& chunk : chunks_) used += chunk.used;
  return used;
}

}  // namespace kx
