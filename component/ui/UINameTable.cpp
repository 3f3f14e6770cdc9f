/*
 * Maps names to small integers by linear probing over a power-of-two array of slots. Each slot
 * keeps the full hash, which spares most string comparisons and lets grow() refile entries without
 * reading the names.
 */
#include "component/ui/UINameTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kx {

namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * kMultiplier;
  return h ^ (h >> 29);
}

}  // namespace

uint32_t UINameTable::hashOf(std::string_view name) {
  // The length seeds the hash, so a short tail padded with zeros below differs from a name that
  // really ends in zero bytes.
  uint64_t h = mix(name.size(), 0x243F6A8885A308D3ull);
  const char* p = name.data();
  size_t left = name.size();
  for (; left >= 8; p += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = mix(h, word);
  }
  if (left > 0) {
    uint64_t word = 0;
    std::memcpy(&word, p, left);
    h = mix(h, word);
  }
  return uint32_t(h ^ (h >> 32));
}

void UINameTable::reset(size_t count) {
  // At most two thirds full, so probe runs stay short.
  const size_t capacity = std::bit_ceil(std::max<size_t>(16, count + count / 2 + 1));
  // For 100 names, 100 + 50 + 1 = 151 rounds up to 256 slots; a power of two lets mask_ replace a
  // modulo.
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  size_ = 0;
}

void UINameTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  reset(old.size());
  for (const Slot& slot : old) {
    if (slot.value == kNotFound) continue;
    size_t i = slot.hash & mask_;
    while (slots_[i].value != kNotFound) i = (i + 1) & mask_;
    slots_[i] = slot;
    ++size_;
  }
}

int32_t UINameTable::insert(std::string_view name, int32_t value) {
  // With 16 slots, the 11th name (33 > 32) grows the table to 32.
  if (slots_.empty() || (size_ + 1) * 3 > slots_.size() * 2) grow();
  const uint32_t hash = hashOf(name);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.value == kNotFound) {
      slot = {name.data(), uint32_t(name.size()), hash, value};
      ++size_;
      return value;
    }
    if (slot.hash == hash && std::string_view(slot.data, slot.length) == name) {
      return slot.value;
    }
  }
}

int32_t UINameTable::find(std::string_view name) const {
  if (slots_.empty()) return kNotFound;
  const uint32_t hash = hashOf(name);
  for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    // Entries are not removed singly, so a free slot proves the name absent; the load limit
    // guarantees there is one.
    if (slot.value == kNotFound) return kNotFound;
    if (slot.hash == hash && std::string_view(slot.data, slot.length) == name) {
      return slot.value;
    }
  }
}

}  // namespace kx
