// Builds the three value pools of the game data while "gamedata.bin" is read: every distinct integer,
// pair and text gets the next id the first time it appears. Loading interns a few million values, so the
// indexes are tuned for it: integers of the 16-bit range (nearly all of the game data) go through a
// direct table, everything else through an open-addressing hash index that keeps each slot's hash.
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

  uint32_t internInt(int32_t value);
  uint32_t internPair(int a, int b);
  uint32_t internString(std::string_view text);

  // The pools in id order. The pair pool holds each pair packed as (a << 16) | (b & 0xFFFF).
  std::vector<int32_t>& ints() { return ints_; }
  std::vector<uint32_t>& pairs() { return pairs_; }
  std::vector<std::string>& strings() { return strings_; }

 private:
  // Slots hold (hash << 32) | (id + 1); 0 marks an empty slot.
  class HashIndex {
   public:
    explicit HashIndex(size_t expected);
    // The id stored under `hash` for which `same(id)` holds, or `newId` after storing it.
    template <class Same>
    uint32_t findOrAdd(uint32_t hash, uint32_t newId, Same&& same);

   private:
    void grow();
    std::vector<uint64_t> slots_;
    uint32_t mask_;
    uint32_t used_ = 0;
  };

  std::vector<uint32_t> smallInts_;  // id + 1 per value -32768..32767, 0 when not seen yet
  HashIndex largeInts_;
  HashIndex pairIndex_;
  HashIndex stringIndex_;
  std::vector<int32_t> ints_;
  std::vector<uint32_t> pairs_;
  std::vector<std::string> strings_;
};

}  // namespace kx
