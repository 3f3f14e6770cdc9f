/*
 * Evaluates the AI data's comparison operators and narrows numbers to integers by stopping at the
 * range's ends instead of wrapping.
 */
#include "game/ai/OptSymbol.h"

#include <climits>
#include <cmath>

namespace moq {

bool getValueByOptSymbol(int op, int64_t left, int64_t right) {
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
      // The zero test comes first so that a remainder is never taken by 0; 6 and 3 give true, 7
      // and 3 false.
      return right != 0 && left % right == 0;
    default:
      return false;
  }
}

int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  // Both int limits are exact as doubles: 2.9 gives 2, -2.9 gives -2 and 3e9 gives INT_MAX.
  if (value >= double(INT_MAX)) return INT_MAX;
  if (value <= double(INT_MIN)) return INT_MIN;
  return int(value);
}

int64_t truncToInt64(double value) {
  // 2^63 is exact as a double; everything below it converts.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return INT64_MAX;
  // Strict, unlike the upper test, because -2^63 itself fits in int64_t.
  if (value < -kLimit) return INT64_MIN;
  return int64_t(value);
}

int clampToInt(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

}  // namespace moq
