// The comparison operators of the AI data and the saturating truncation.
#include "game/ai/OptSymbol.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using moq::getValueByOptSymbol;

// Operators 1 to 6 are equal, not equal, greater, greater or equal, less, and less or equal; 7
// asks whether left is a multiple of right, so 60 by 30 holds and 31 by 30 does not. A zero
// divisor or an operator outside 1 to 7 answers false. The smallest values by -1 are tried because
// a plain C++ remainder can overflow there.
TEST(OptSymbol, ComparesByTheOperatorsOfTheAIData) {
  const struct {
    int op;
    int64_t left;
    int64_t right;
    bool expected;
  } cases[] = {
      {1, 3, 3, true},   {1, 3, 4, false},   {2, 3, 4, true},          {2, 3, 3, false},
      {3, 4, 3, true},   {3, 3, 3, false},   {4, 3, 3, true},          {4, 2, 3, false},
      {5, 2, 3, true},   {5, 3, 3, false},   {6, 3, 3, true},          {6, 4, 3, false},
      {7, 60, 30, true}, {7, 31, 30, false}, {7, 0, 5, true},          {7, -60, 30, true},
      {7, 5, 0, false},  {7, 0, 0, false},   {7, INT64_MIN, -1, true}, {7, INT_MIN, -1, true},
      {0, 3, 3, false},  {8, 3, 3, false},   {-1, 3, 3, false},        {3, int64_t(1) << 40, INT_MAX, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getValueByOptSymbol(c.op, c.left, c.right), c.expected) << c.op << " " << c.left << " " << c.right;
  }
}

// C++ leaves converting an out-of-range double undefined, so such values stop at the nearest
// limit: 3e9 becomes INT_MAX as an int but stays whole as an int64_t.
TEST(OptSymbol, TruncationSaturatesAndReadsNaNAsZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int asInt;
    int64_t asInt64;
  } cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {NAN, 0, 0},
      {inf, INT_MAX, INT64_MAX},
      {-inf, INT_MIN, INT64_MIN},
      {3e9, INT_MAX, 3000000000},
      {-3e9, INT_MIN, -3000000000},
      {1e30, INT_MAX, INT64_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(moq::truncToInt(c.value), c.asInt) << c.value;
    EXPECT_EQ(moq::truncToInt64(c.value), c.asInt64) << c.value;
  }
  // Widened before the 5 is added, or the sum itself would overflow int.
  EXPECT_EQ(moq::clampToInt(int64_t(INT_MAX) + 5), INT_MAX);
  EXPECT_EQ(moq::clampToInt(int64_t(INT_MIN) - 5), INT_MIN);
  EXPECT_EQ(moq::clampToInt(-7), -7);
}

}  // namespace
