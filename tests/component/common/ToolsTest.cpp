/*
 * Checks the small helpers for random numbers, screen points, binary packing and text conversion.
 * The random tests seed the game's shared generator, and one compares it with a private generator
 * to see how many numbers were drawn. The packing tests carry a read position through decode
 * calls, which move it only on success.
 */
#include "component/common/Tools.h"

#include <gtest/gtest.h>

#include <locale>
#include <set>
#include <string>

#include "engine/core/Random.h"

using kx::Tools;

TEST(Tools, RandomIsInclusiveInEitherOrder) {
  engine::Random::game().setSeed(11);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int forward = Tools::Random(-2, 2);
    const int backward = Tools::Random(2, -2);
    EXPECT_GE(forward, -2);
    EXPECT_LE(forward, 2);
    EXPECT_GE(backward, -2);
    EXPECT_LE(backward, 2);
    seen.insert(forward);
    seen.insert(backward);
  }
  // Both ends must turn up, and with 4000 draws over five values a missing one points to a wrong
  // range.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Tools::Random(4, 4), 4);
}

TEST(Tools, RandomOfAnEmptyRangeIsZeroAndDrawsNothing) {
  engine::Random::game().setSeed(5);
  engine::Random reference(5);
  // A second bound exactly one below the first means an empty range, not a swapped one.
  EXPECT_EQ(Tools::Random(10, 9), 0);
  EXPECT_EQ(Tools::Random(0, -1), 0);
  // Equal to the reference's first draw only if the two calls above drew nothing.
  EXPECT_EQ(Tools::Random(INT32_MIN, INT32_MAX), int(reference.uniformInt(INT32_MIN, INT32_MAX)));
  // b = a - 2 is an ordinary range from the smaller to the larger.
  const int value = Tools::Random(10, 8);
  EXPECT_GE(value, 8);
  EXPECT_LE(value, 10);
}

TEST(Tools, ConvertPointToGLFlipsAgainstTheDesignHeight) {
  // The new y is 480 - y, with no clamping: 600 becomes -120.
  EXPECT_EQ(Tools::ConvertPointToGL({10, 0}), engine::Vec2(10, 480));
  EXPECT_EQ(Tools::ConvertPointToGL({-3, 480}), engine::Vec2(-3, 0));
  EXPECT_EQ(Tools::ConvertPointToGL({0, 600}), engine::Vec2(0, -120));
}

TEST(Tools, EncodePacksBigEndianAndDecodeReadsItBack) {
  std::string packed;
  Tools::encode(packed, 1, -1);
  // The length is given because the text starts with zero bytes, which would otherwise end it at
  // once.
  EXPECT_EQ(packed, std::string("\x00\x00\x00\x01\xff\xff\xff\xff", 8));
  // Appends to the eight bytes already there, so the second decode below continues at position 8.
  Tools::encode(packed, 0x12345678);
  size_t pos = 0;
  int a = 0, b = 0, c = 0;
  ASSERT_TRUE(Tools::decode(pos, packed, a, b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(pos, 8u);
  ASSERT_TRUE(Tools::decode(pos, packed, c));
  EXPECT_EQ(c, 0x12345678);
}

TEST(Tools, DecodePastTheEndReadsNothing) {
  std::string packed;
  Tools::encode(packed, 7, 8);
  packed.append("\x01\x02\x03", 3);  // a partial value after the last whole pair
  size_t pos = 0;
  int first = 0, second = 0, pairs = 0;
  while (Tools::decode(pos, packed, first, second)) ++pairs;
  EXPECT_EQ(pairs, 1);
  EXPECT_EQ(pos, 8u);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 8);
  int untouched = 42;
  // From position 4 there are 11 - 4 = 7 bytes left. One value would fit, but a pair is read whole
  // or not at all, so neither the outputs nor the position may change.
  pos = 4;
  EXPECT_FALSE(Tools::decode(pos, packed, untouched, untouched)) << "8 bytes wanted, 7 left";
  EXPECT_EQ(untouched, 42);
  EXPECT_EQ(pos, 4u);
  pos = 100;
  EXPECT_FALSE(Tools::decode(pos, packed, untouched));
  EXPECT_EQ(pos, 100u);
}

// A locale with a decimal comma and digit grouping: stored text must not follow it.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(Tools, NumbersHaveOneTextWhateverTheLocale) {
  // The locale takes ownership of the facet, so there is no delete for it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {Tools::toString(-1234567), "-1234567"},
      {Tools::toString(4000000000u), "4000000000"},
      {Tools::toString(uint64_t(1) << 40), "1099511627776"},
      {Tools::toString(2.5f), "2.5"},
      {Tools::toString(0.1f), "0.1"},
      {Tools::toString(123456.0f), "123456"},
      {Tools::toString(1234567.0f), "1.23457e+06"},
      {Tools::toString(0.0001f), "0.0001"},
      {Tools::toString(0.00001234f), "1.234e-05"},
      {Tools::toString(true), "1"},
      {Tools::toString(false), "0"},
  };
  // The texts were made while the table was built, so the global locale can go back before the
  // comparisons.
  std::locale::global(previous);
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Tools, TextReadsAsTheNumberItStartsWith) {
  EXPECT_EQ(Tools::toInt("-42"), -42);
  EXPECT_EQ(Tools::toInt(" 12abc"), 12);
  EXPECT_EQ(Tools::toInt("abc"), 0);
  EXPECT_EQ(Tools::toInt(""), 0);
  // Out of range for an int, which gives 0 and not the nearest limit.
  EXPECT_EQ(Tools::toInt("99999999999"), 0);
  EXPECT_EQ(Tools::toUnsigned("4294967295"), 4294967295u);
  EXPECT_EQ(Tools::toUInt64("18446744073709551615"), UINT64_MAX);
  EXPECT_FLOAT_EQ(Tools::toFloat("1.23457e+06"), 1234570.0f);
  EXPECT_FLOAT_EQ(Tools::toFloat("-0.5"), -0.5f);
  // A bool is true exactly when its text reads as 1.
  for (const char* text : {"1", "01", "1.5"}) EXPECT_TRUE(Tools::toBool(text)) << text;
  for (const char* text : {"0", "2", "-1", "", "true", "x"}) EXPECT_FALSE(Tools::toBool(text)) << text;
}

TEST(Tools, TimeTextsShowTheStylesClockFields) {
  struct Case {
    int64_t seconds;
    int style;
    const char* want;
  };
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours do not wrap at 24 (360000 / 3600 =
  // 100), a negative time shows as zero, and style 7 gives the same form as style 2.
  const Case cases[] = {{5, 0, "05"},         {65, 1, "01:05"},         {3725, 2, "01:02:05"}, {0, 2, "00:00:00"},
                        {-30, 2, "00:00:00"}, {360000, 2, "100:00:00"}, {3725, 7, "01:02:05"}, {59, 1, "00:59"}};
  for (const Case& c : cases) EXPECT_EQ(Tools::toTime(c.seconds, c.style), c.want) << c.seconds << " " << c.style;
}
