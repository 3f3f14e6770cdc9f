/*
 * Parses literal JSON strings with content::parseJson and checks the stored number types and
 * values, the position in error messages and very deep nesting.
 */
#include "tools/content/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tools/content/ContentError.h"

namespace {

// Numbers of a source are read exactly, whatever their form.
TEST(Json, NumbersReadExactlyInEveryForm) {
  // The checks below address these numbers by position, so one inserted in the middle shifts the
  // later indices.
  const rapidjson::Document document = content::parseJson(
      "[0e-30, -0e-30, 1e-400, 0.1, 2.5e3, -5, 4294967296, 18446744073709551615, 18446744073709551616, "
      "-9223372036854775808, 5e-324, NaN, -Infinity, 0.30000000000000004]",
      "numbers.json");
  ASSERT_TRUE(document.IsArray());
  const auto& a = document.GetArray();
  EXPECT_EQ(a[0].GetDouble(), 0.0) << "a zero with a large negative exponent is zero";
  // -0.0 == 0.0 is true in C++, so the sign bit has to be tested separately.
  EXPECT_TRUE(std::signbit(a[1].GetDouble()) && a[1].GetDouble() == 0.0);
  EXPECT_EQ(a[2].GetDouble(), 0.0) << "too small for a double";
  EXPECT_EQ(a[3].GetDouble(), 0.1);
  EXPECT_EQ(a[4].GetDouble(), 2500.0);
  EXPECT_TRUE(a[5].IsInt() && a[5].GetInt() == -5);
  // 4294967296 is 2^32, the first value that no longer fits 32 unsigned bits.
  EXPECT_TRUE(a[6].IsUint64() && !a[6].IsUint() && a[6].GetUint64() == 4294967296u);
  EXPECT_EQ(a[7].GetUint64(), std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(a[8].IsDouble() && a[8].GetDouble() == 18446744073709551616.0) << "past 64 bits: a double";
  EXPECT_EQ(a[9].GetInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(a[10].GetDouble(), std::numeric_limits<double>::denorm_min());
  EXPECT_TRUE(std::isnan(a[11].GetDouble()));
  EXPECT_EQ(a[12].GetDouble(), -HUGE_VAL);
  // In doubles 0.1 + 0.2 is not 0.3, so a parser that rounds the last digit away fails here.
  EXPECT_EQ(a[13].GetDouble(), 0.1 + 0.2);
}

TEST(Json, ErrorsNameLineAndColumnAndDeepNestingIsNoCrash) {
  try {
    content::parseJson("{\n  \"a\": 1,\n  \"b\": 1e999\n}", "big.json");
    ADD_FAILURE() << "a number too large for a double is refused";
  } catch (const content::ContentError& error) {
    // rfind with position 0 tests for a prefix. The line is fixed at 3, while the column is left
    // open.
    EXPECT_EQ(std::string(error.what()).rfind("big.json:3:", 0), 0u) << error.what();
  }
  // A parser that called itself for each bracket would need 200,000 nested calls and could exhaust
  // the stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_TRUE(content::parseJson(deep, "deep.json").IsArray());
}

}  // namespace
