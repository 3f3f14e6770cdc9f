#include "component/editorData/GameDataPoolBuilder.h"

#include <cstring>

namespace kx {

namespace {

// A bijection on 32-bit keys (the finaliser of MurmurHash3): equal hashes mean equal keys, so integer
// and pair slots never need to look at the pool.
uint32_t mix32(uint32_t key) {
  key ^= key >> 16;
  key *= 0x85EBCA6Bu;
  key ^= key >> 13;
  key *= 0xC2B2AE35u;
  key ^= key >> 16;
  return key;
}

// Eight bytes per step; the pools compare texts on a hash match, so this needs spread, not strength.
uint32_t hashText(std::string_view text) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = text.size() * kMultiplier;
  const char* p = text.data();
  size_t left = text.size();
  for (; left >= 8; p += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  if (left > 0) {
    uint64_t word = 0;
    std::memcpy(&word, p, left);
    hash = (hash ^ word) * kMultiplier;
  }
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93ull;
  return uint32_t(hash >> 32);
}

uint32_t slotsFor(size_t expected) {
  uint32_t slots = 1024;
  while (slots < expected * 2 && slots < (1u << 30)) slots <<= 1;
  return slots;
}

}  // namespace

GameDataPoolBuilder::HashIndex::HashIndex(size_t expected) : slots_(slotsFor(expected), 0), mask_(uint32_t(slots_.size() - 1)) {}

template <class Same>
uint32_t GameDataPoolBuilder::HashIndex::findOrAdd(uint32_t hash, uint32_t newId, Same&& same) {
  for (uint32_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
    const uint64_t entry = slots_[slot];
    if (entry == 0) {
      slots_[slot] = (uint64_t(hash) << 32) | (uint64_t(newId) + 1);
      if (++used_ * 2 > slots_.size()) grow();
      return newId;
    }
    if (uint32_t(entry >> 32) == hash) {
      const uint32_t id = uint32_t(entry) - 1;
      if (same(id)) return id;
    }
  }
}

void GameDataPoolBuilder::HashIndex::grow() {
  std::vector<uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  mask_ = uint32_t(slots_.size() - 1);
  for (uint64_t entry : old) {
    if (entry == 0) continue;
    uint32_t slot = uint32_t(entry >> 32) & mask_;
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = entry;
  }
}

GameDataPoolBuilder::GameDataPoolBuilder(size_t fileBytes)
    : smallInts_(65536, 0),
      // Guesses from the file size that spare most of the growing on large files and cost little on
      // small ones; a wrong guess only costs a rehash.
      largeInts_(fileBytes / 256),
      pairIndex_(fileBytes / 256),
      stringIndex_(fileBytes / 128) {}

uint32_t GameDataPoolBuilder::internInt(int32_t value) {
  const uint32_t nextId = uint32_t(ints_.size());
  if (value >= INT16_MIN && value <= INT16_MAX) {
    uint32_t& slot = smallInts_[uint32_t(value - INT16_MIN)];
    if (slot != 0) return slot - 1;
    slot = nextId + 1;
    ints_.push_back(value);
    return nextId;
  }
  const uint32_t id = largeInts_.findOrAdd(mix32(uint32_t(value)), nextId, [](uint32_t) { return true; });
  if (id == nextId) ints_.push_back(value);
  return id;
}

uint32_t GameDataPoolBuilder::internPair(int a, int b) {
  const uint32_t key = (uint32_t(uint16_t(a)) << 16) | uint16_t(b);
  const uint32_t nextId = uint32_t(pairs_.size());
  const uint32_t id = pairIndex_.findOrAdd(mix32(key), nextId, [](uint32_t) { return true; });
  if (id == nextId) pairs_.push_back(key);
  return id;
}

uint32_t GameDataPoolBuilder::internString(std::string_view text) {
  const uint32_t nextId = uint32_t(strings_.size());
  const uint32_t hash = hashText(text);
  const uint32_t id =
      stringIndex_.findOrAdd(hash, nextId, [&](uint32_t candidate) { return strings_[candidate] == text; });
  if (id == nextId) strings_.emplace_back(text);
  return id;
}

}  // namespace kx
