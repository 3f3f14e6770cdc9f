// Builds the three value pools of the game data while "gamedata.bin" is read: every distinct integer,
// pair and text is stored once, and each value's pool id is written where the record keeps it.
//
// Loading interns a few million values, so the pools are shaped for it:
// - The integer pool opens with every 16-bit value, so such a value (every kind 4 to 6 field and most
//   kind 1 fields) is its own id, value + 32768, and costs no lookup. Larger integers, pairs and texts
//   get the next id of their pool the first time they appear.
// - Those are queued as they are read and interned in batches: the hashes of a batch are known before
//   its lookups start, and each lookup prefetches the index slot of one a few steps ahead. Values that
//   appear once (ids, descriptions) miss the cache on every lookup; this keeps many misses in flight
//   instead of one after another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class GameDataPoolBuilder {
 public:
  // `fileBytes` sizes the indexes ahead of the load.
  explicit GameDataPoolBuilder(size_t fileBytes);

  // The id of an integer in -32768..32767.
  static uint32_t smallIntId(int32_t value) { return uint32_t(value - INT16_MIN); }
  static bool isSmall(int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

  // Queue a value; its pool id is written to `*out` by the next flush(), at the latest. `out` must stay
  // valid until then.
  void queueInt(int32_t value, uint32_t* out) {
    if (isSmall(value)) {
      *out = smallIntId(value);
    } else {
      queue(kInt, nullptr, uint32_t(value), out);
    }
  }
  void queuePair(int a, int b, uint32_t* out) {
    queue(kPair, nullptr, (uint32_t(uint16_t(a)) << 16) | uint16_t(b), out);
  }
  // `text` must stay valid until the next flush(); the reader hands in its bytes where they lie in the
  // stream, which outlives the builder's work, so no text is copied before it is known to be new.
  void queueString(const char* text, uint32_t length, uint32_t* out) { queue(kString, text, length, out); }
  // Interns everything queued, in queue order.
  void flush();

  // The pools in id order. The pair pool holds each pair packed as (a << 16) | (b & 0xFFFF); the texts
  // lie back to back, text i from textStarts()[i] up to textStarts()[i + 1].
  std::vector<int32_t>& ints() { return ints_; }
  std::vector<uint32_t>& pairs() { return pairs_; }
  std::vector<char>& textBytes() { return textBytes_; }
  std::vector<uint32_t>& textStarts() { return textStarts_; }

 private:
  enum Class : uint32_t { kInt, kPair, kString };
  struct Queued {
    uint32_t* out;
    const char* text;  // of a text
    uint32_t key;      // the integer, the packed pair, or a text's length
    uint32_t hash;
    Class kind;
  };

  // Slots hold (hash << 32) | (id + 1); 0 marks an empty slot.
  class HashIndex {
   public:
    explicit HashIndex(size_t expected);
    // The id stored under `hash` for which `same(id)` holds, or `newId` after storing it.
    template <class Same>
    uint32_t findOrAdd(uint32_t hash, uint32_t newId, Same&& same);
    const void* slotAddress(uint32_t hash) const { return &slots_[hash & mask_]; }

   private:
    void grow();
    std::vector<uint64_t> slots_;
    uint32_t mask_;
    uint32_t used_ = 0;
  };

  void queue(Class kind, const char* text, uint32_t key, uint32_t* out) {
    if (batch_.size() == kBatch) flush();
    batch_.push_back({out, text, key, 0, kind});
  }
  const void* slotAddress(const Queued& value) const;
  uint32_t intern(const Queued& value);

  static constexpr size_t kBatch = 512;
  std::vector<Queued> batch_;

  HashIndex largeInts_;
  HashIndex pairIndex_;
  HashIndex stringIndex_;
  std::vector<int32_t> ints_;
  std::vector<uint32_t> pairs_;
  std::vector<char> textBytes_;
  std::vector<uint32_t> textStarts_{0};
};

}  // namespace kx
