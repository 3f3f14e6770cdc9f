// The comparison operators of the AI data and the one way the catalogues turn the fighters' float
// quantities into the integers they compare.
//
// The AI data numbers its operators 1 ==, 2 !=, 3 >, 4 >=, 5 <, 6 <=, 7 divisible; the stage scripts
// number theirs differently, so the two tables must never be shared.
#pragma once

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
bool getValueByOptSymbol(int op, int64_t left, int64_t right);

// Truncation toward zero that never leaves the range: NaN gives 0, values beyond the int range give
// its nearest end. Every float the AI compares goes through it (a plain cast of such values is
// undefined behaviour).
int truncToInt(double value);
int64_t truncToInt64(double value);
int clampToInt(int64_t value);

}  // namespace moq
