// Integer arithmetic of the progress rules: worked out in 64 bits and brought back into the range of
// the stored int members, so a long absence, years of damage counted or a large purchase never wraps
// round to a negative number.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace moq {

inline int saturateToInt(int64_t value) {
  return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int addSaturated(int value, int64_t delta) {
  return saturateToInt(int64_t(value) + delta);
}

// A float (an object property) truncated toward zero into the int range; not-a-number reads as 0.
inline int floatToInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return int(value);
}

}  // namespace moq
