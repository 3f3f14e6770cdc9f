#include "component/editorData/GameDataPoolBuilder.h"

#include <algorithm>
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
    // The last eight bytes of a longer text in one load (overlapping some already mixed in); a copy of
    // `left` bytes into a zeroed word would stall on the store before the load.
    uint64_t word = 0;
    if (text.size() >= 8) {
      std::memcpy(&word, text.data() + text.size() - 8, 8);
    } else {
      for (size_t i = 0; i < left; ++i) word |= uint64_t(uint8_t(p[i])) << (8 * i);
    }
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

// How many values ahead the slot of a lookup is prefetched.
constexpr size_t kPrefetchAhead = 16;

}  // namespace

GameDataPoolBuilder::HashIndex::HashIndex(size_t expected)
    : slots_(slotsFor(expected), 0), mask_(uint32_t(slots_.size() - 1)) {}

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
    :  // Guesses from the file size that spare most of the growing on large files and cost little on
       // small ones; a wrong guess only costs a rehash.
      largeInts_(fileBytes / 256),
      pairIndex_(fileBytes / 256),
      stringIndex_(fileBytes / 128) {
  batch_.reserve(kBatch);
  ints_.reserve(65536);
  for (int32_t value = INT16_MIN; value <= INT16_MAX; ++value) ints_.push_back(value);
}

const void* GameDataPoolBuilder::slotAddress(const Queued& value) const {
  switch (value.kind) {
    case kInt:
      return largeInts_.slotAddress(value.hash);
    case kPair:
      return pairIndex_.slotAddress(value.hash);
    default:
      return stringIndex_.slotAddress(value.hash);
  }
}

uint32_t GameDataPoolBuilder::intern(const Queued& value) {
  switch (value.kind) {
    case kInt: {
      const int32_t number = int32_t(value.key);
      const uint32_t nextId = uint32_t(ints_.size());
      const uint32_t id = largeInts_.findOrAdd(value.hash, nextId, [](uint32_t) { return true; });
      if (id == nextId) ints_.push_back(number);
      return id;
    }
    case kPair: {
      const uint32_t nextId = uint32_t(pairs_.size());
      const uint32_t id = pairIndex_.findOrAdd(value.hash, nextId, [](uint32_t) { return true; });
      if (id == nextId) pairs_.push_back(value.key);
      return id;
    }
    default: {
      const std::string_view text(value.text, value.key);
      const uint32_t nextId = uint32_t(textStarts_.size() - 1);
      const uint32_t id = stringIndex_.findOrAdd(value.hash, nextId, [&](uint32_t candidate) {
        const uint32_t start = textStarts_[candidate];
        return std::string_view(textBytes_.data() + start, textStarts_[candidate + 1] - start) == text;
      });
      if (id == nextId) {
        textBytes_.insert(textBytes_.end(), text.begin(), text.end());
        textStarts_.push_back(uint32_t(textBytes_.size()));
      }
      return id;
    }
  }
}

void GameDataPoolBuilder::flush() {
  for (Queued& value : batch_) {
    value.hash = value.kind == kString ? hashText(std::string_view(value.text, value.key)) : mix32(value.key);
  }
  const size_t count = batch_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) __builtin_prefetch(slotAddress(batch_[i + kPrefetchAhead]), 1);
    *batch_[i].out = intern(batch_[i]);
  }
  batch_.clear();
}

}  // namespace kx
