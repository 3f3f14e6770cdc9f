#include "component/editorData/GameDataTextPool.h"

#include <cstring>

namespace kx {

namespace {

uint64_t load8(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

uint64_t load4(const char* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

// The full 128-bit product of two words folded to 64 bits: one multiply mixes every bit of both.
uint64_t fold(uint64_t a, uint64_t b) {
  const __uint128_t product = __uint128_t(a) * b;
  return uint64_t(product) ^ uint64_t(product >> 64);
}

// Sixteen bytes per step. The steps' multiplies do not wait for each other (only a rotate and an add
// carry the order of the blocks), so a long text hashes at the multiplier's throughput, not its latency.
// The pool compares texts on a hash match, so this needs spread, not strength.
uint32_t hashText(std::string_view text) {
  constexpr uint64_t k0 = 0xA0761D6478BD642Full, k1 = 0xE7037ED1A0B428DBull, k2 = 0x8EBC6AF09C88C6E3ull;
  const char* p = text.data();
  const size_t n = text.size();
  uint64_t hash = n * k0;
  uint64_t a = 0, b = 0;
  if (n > 16) {
    for (size_t left = n; left > 16; left -= 16, p += 16) {
      hash = ((hash << 29) | (hash >> 35)) + fold(load8(p) ^ k1, load8(p + 8) ^ k2);
    }
    // The last sixteen bytes, overlapping some already mixed in.
    a = load8(text.data() + n - 16);
    b = load8(text.data() + n - 8);
  } else if (n >= 8) {
    a = load8(p);
    b = load8(p + n - 8);
  } else if (n >= 4) {
    a = load4(p);
    b = load4(p + n - 4);
  } else if (n > 0) {
    a = uint64_t(uint8_t(p[0])) << 16 | uint64_t(uint8_t(p[n / 2])) << 8 | uint8_t(p[n - 1]);
  }
  hash = fold(a ^ k1 ^ hash, b ^ k2);
  hash = fold(hash ^ k0, n ^ k1);
  return uint32_t(hash ^ (hash >> 32));
}

// Equal bytes. Most repeated texts are short names, compared here in two overlapping words each way
// instead of a call.
bool sameBytes(const char* a, const char* b, uint32_t n) {
  if (n >= 8 && n <= 16) return load8(a) == load8(b) && load8(a + n - 8) == load8(b + n - 8);
  if (n >= 4 && n < 8) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
  return std::memcmp(a, b, n) == 0;
}

uint32_t slotsFor(size_t expected) {
  uint32_t slots = 1024;
  while (slots < expected * 2 && slots < (1u << 30)) slots <<= 1;
  return slots;
}

}  // namespace

// A guess from the file size that spares most of the growing on large files and costs little on small
// ones; a wrong guess only costs a rehash.
GameDataTextPool::GameDataTextPool(size_t fileBytes) : slots_(slotsFor(fileBytes / 128), 0) {
  mask_ = uint32_t(slots_.size() - 1);
  batch_.reserve(kBatch);
  bytes_.reset(new char[fileBytes]);
}

uint32_t GameDataTextPool::intern(const Queued& text) {
  for (uint32_t slot = text.hash & mask_;; slot = (slot + 1) & mask_) {
    const uint64_t entry = slots_[slot];
    if (entry == 0) {
      const uint32_t id = uint32_t(starts_.size() - 1);
      slots_[slot] = (uint64_t(text.hash) << 32) | (uint64_t(id) + 1);
      std::memcpy(bytes_.get() + byteCount_, text.text, text.length);
      byteCount_ += text.length;
      starts_.push_back(byteCount_);
      if (++used_ * 2 > slots_.size()) grow();
      return id;
    }
    if (uint32_t(entry >> 32) == text.hash) {
      const uint32_t id = uint32_t(entry) - 1;
      if (starts_[id + 1] - starts_[id] == text.length &&
          sameBytes(bytes_.get() + starts_[id], text.text, text.length)) {
        return id;
      }
    }
  }
}

void GameDataTextPool::grow() {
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

void GameDataTextPool::queue(const char* text, uint32_t length, uint32_t* out) {
  if (batch_.size() == kBatch) flush();
  const uint32_t hash = hashText(std::string_view(text, length));
  __builtin_prefetch(&slots_[hash & mask_], 1);
  batch_.push_back({out, text, length, hash});
}

void GameDataTextPool::flush() {
  for (const Queued& text : batch_) *text.out = intern(text);
  batch_.clear();
}

}  // namespace kx
