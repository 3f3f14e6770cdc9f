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
#include <memory>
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
      queue(kInt, uint32_t(value), 0, out);
    }
  }
  void queuePair(int a, int b, uint32_t* out) { queue(kPair, (uint32_t(uint16_t(a)) << 16) | uint16_t(b), 0, out); }
  // Room for a text of `length` bytes that the caller fills before the next queue call.
  char* queueString(size_t length, uint32_t* out);
  // Interns everything queued, in queue order.
  void flush();

  // The pools in id order. The pair pool holds each pair packed as (a << 16) | (b & 0xFFFF).
  std::vector<int32_t>& ints() { return ints_; }
  std::vector<uint32_t>& pairs() { return pairs_; }
  std::vector<std::string>& strings() { return strings_; }

 private:
  enum Class : uint32_t { kInt, kPair, kString };
  struct Queued {
    uint32_t* out;
    uint32_t key;     // the integer, the packed pair, or the text's offset in text_
    uint32_t length;  // of a text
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

  // A full batch is interned before the next value joins, so a text's room stays valid until the
  // caller queues again.
  void queue(Class kind, uint32_t key, uint32_t length, uint32_t* out) {
    if (batch_.size() == kBatch) flush();
    batch_.push_back({out, key, length, 0, kind});
  }
  const void* slotAddress(const Queued& value) const;
  uint32_t intern(const Queued& value);

  static constexpr size_t kBatch = 512;
  std::vector<Queued> batch_;
  // The texts of the batch, back to back. A plain buffer: a std::string would clear every byte it
  // grows by before the text is copied over it.
  std::unique_ptr<char[]> text_;
  size_t textSize_ = 0;
  size_t textCapacity_ = 0;

  HashIndex largeInts_;
  HashIndex pairIndex_;
  HashIndex stringIndex_;
  std::vector<int32_t> ints_;
  std::vector<uint32_t> pairs_;
  std::vector<std::string> strings_;
};

}  // namespace kx
