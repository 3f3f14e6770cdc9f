/*
 * Advances a 64-bit state by a multiply and an add, and scrambles the old state into 32 bits from
 * which the integer and float draws are built. Draws change the state, so their number and order
 * matter to a replay. Forced values skip the generator and leave the state as it was.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

Random& Random::game() {
  static Random random;
  return random;
}

Random& Random::visual() {
  static Random random(kDefaultSeed ^ 0x9e3779b97f4a7c15ull);
  return random;
}

void Random::setSeed(uint64_t seed) {
  forced_.clear();
  seed_ = seed;
  state_ = 0;
  next();
  state_ += seed;
  next();
}

uint32_t Random::next() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift by 32 into 0 when rotation is 0; shifting a 32-bit value by 32 is
  // undefined.
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int32_t Random::uniformInt(int32_t a, int32_t b) {
  const int64_t lo = a < b ? a : b;
  const int64_t hi = a < b ? b : a;
  if (!forced_.empty()) {
    const int64_t value = forced_.front();
    forced_.pop_front();
    return static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
  }
  const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;  // 1 .. 2^32
  if (span == (1ull << 32)) return static_cast<int32_t>(lo + next());
  // Multiply-shift with rejection of the short last interval (Lemire), so every value is equally likely.
  const auto range = static_cast<uint32_t>(span);
  uint64_t product = static_cast<uint64_t>(next()) * range;
  auto low = static_cast<uint32_t>(product);
  if (low < range) {
    // This is 2^32 mod range: for range 6 it is 4, so a low part of 0 to 3 is drawn again.
    const uint32_t threshold = static_cast<uint32_t>(-range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(next()) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int32_t>(lo + static_cast<int64_t>(product >> 32));
}

float Random::uniform01() {
  return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
