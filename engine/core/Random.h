// Seedable random numbers. Game rules draw from one generator (game()) so that a fight replays exactly
// from its seed and input; effects that change nothing but pixels draw from visual(). The generator and
// every range mapping are written here, so the sequence is the same with every standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace engine {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5275636b7765726bull;

  explicit Random(uint64_t seed = kDefaultSeed) { setSeed(seed); }

  static Random& game();
  static Random& visual();

  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Where the sequence stands: equal states draw equal numbers from here on (replays compare it).
  uint64_t state() const { return state_; }

  // Next raw 32 bits (PCG-XSH-RR).
  uint32_t next();
  // Uniform integer in [min(a, b), max(a, b)], both included, without bias.
  int32_t uniformInt(int32_t a, int32_t b);
  // Test mode: the next uniformInt calls answer these values in order (each brought into the call's
  // range) instead of drawing, so that a fixture can choose a critical roll, a damage spread or a drop.
  void forceNext(std::initializer_list<int32_t> values) { forced_.insert(forced_.end(), values); }
  void clearForced() { forced_.clear(); }
  size_t forcedLeft() const { return forced_.size(); }
  // Uniform float in [0, 1), from the top 24 bits.
  float uniform01();
  // Uniform float in [lo, hi).
  float uniform(float lo, float hi) { return lo + (hi - lo) * uniform01(); }
  // Uniform float in [-1, 1), the usual spread of a variance.
  float minus1To1() { return uniform(-1.0f, 1.0f); }

 private:
  uint64_t seed_ = 0;
  uint64_t state_ = 0;
  std::deque<int32_t> forced_;
};

}  // namespace engine
