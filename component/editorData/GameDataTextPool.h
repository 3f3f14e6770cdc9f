// Builds the text pool of the game data while "gamedata.bin" is read: every distinct text is stored once,
// and each text field's pool id is written to the record cell that keeps it. Integers and pairs need no
// pool: they fit in the cell itself.
//
// Loading interns hundreds of thousands of texts, so the pool is shaped for it: texts are queued as they
// are read and interned in batches. A text is hashed and its index slot prefetched when it is queued, so
// by the time its batch is interned the slot is in cache; texts that appear once (descriptions) miss the
// cache on every lookup, and this keeps many misses in flight instead of one after another.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kx {

class GameDataTextPool {
 public:
  // `fileBytes` sizes the index and the byte store ahead of the load.
  explicit GameDataTextPool(size_t fileBytes);

  // Queue a text; its pool id is written to `*out` by the next flush(), at the latest. `out` and `text`
  // must stay valid until then: the reader hands in the bytes where they lie in the stream, which
  // outlives the pool's work, so no text is copied before it is known to be new.
  void queue(const char* text, uint32_t length, uint32_t* out);
  // Interns everything queued, in queue order.
  void flush();

  // The texts back to back in id order, text i from starts()[i] up to starts()[i + 1].
  std::unique_ptr<char[]>& bytes() { return bytes_; }
  std::vector<uint32_t>& starts() { return starts_; }

 private:
  struct Queued {
    uint32_t* out;
    const char* text;
    uint32_t length;
    uint32_t hash;
  };

  uint32_t intern(const Queued& text);

  void grow();

  static constexpr size_t kBatch = 512;
  std::vector<Queued> batch_;

  // Slots hold (hash << 32) | (id + 1); 0 marks an empty slot.
  std::vector<uint64_t> slots_;
  uint32_t mask_ = 0;
  uint32_t used_ = 0;

  // As many bytes as the file holds, which no set of its texts can exceed. Only the pages the texts fill
  // are ever taken, and the store never grows, so no text is copied twice.
  std::unique_ptr<char[]> bytes_;
  uint32_t byteCount_ = 0;
  std::vector<uint32_t> starts_{0};
};

}  // namespace kx
