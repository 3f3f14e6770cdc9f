// The comparison operators of the AI data and the one way the catalogues turn the fighters' float
// quantities into the integers they compare. Inline: the target finder calls them for every candidate
// of every search.
//
// The AI data numbers its operators 1 ==, 2 !=, 3 >, 4 >=, 5 <, 6 <=, 7 divisible; the stage scripts
// number theirs differently, so the two tables must never be shared.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace moq {

enum OptSymbol : int {
  OptEqual = 1,
  OptNotEqual = 2,
  OptGreater = 3,
  OptGreaterEqual = 4,
  OptLess = 5,
  OptLessEqual = 6,
  OptDivisible = 7,  // left % right == 0
};

// op(left, right); any other op is false. Divisible by 0 is false (there is no remainder to test).
// 64-bit, so that squared distances and products of parameters compare without overflow.
inline bool getValueByOptSymbol(int op, int64_t left, int64_t right) {
  switch (op) {
    case OptEqual:
      return left == right;
    case OptNotEqual:
      return left != right;
    case OptGreater:
      return left > right;
    case OptGreaterEqual:
      return left >= right;
    case OptLess:
      return left < right;
    case OptLessEqual:
      return left <= right;
    case OptDivisible:
      // -1 divides everything, and INT64_MIN % -1 would overflow.
      if (right == -1) return true;
      return right != 0 && left % right == 0;
    default:
      return false;
  }
}

// Truncation toward zero that never leaves the range: NaN gives 0, values beyond the int range give
// its nearest end. Every float the AI compares goes through it (a plain cast of such values is
// undefined behaviour).
inline int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(INT_MAX)) return INT_MAX;
  if (value <= double(INT_MIN)) return INT_MIN;
  return int(value);
}

inline int64_t truncToInt64(double value) {
  // 2^63 is exact as a double; everything below it converts.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return INT64_MAX;
  if (value < -kLimit) return INT64_MIN;
  return int64_t(value);
}

inline int clampToInt(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

}  // namespace moq
