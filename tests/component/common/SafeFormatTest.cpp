/*
 * Checks a formatter that puts one integer into a text without handing the text to printf, so
 * stray conversions stay plain characters.
 */
#include "component/common/SafeFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeFormat, FillsOnlyTheFirstIntegerAndLeavesEveryOtherConversionAsWritten) {
  struct Case {
    const char* format;
    const char* want;
  };
  const Case cases[] = {
      {"Open stage %d first", "Open stage 7 first"},
      {"%i", "7"},
      {"%d and %d", "7 and %d"},
      {"100%% at %d", "100% at 7"},
      {"%s %d %n %x %p", "%s 7 %n %x %p"},
      {"%5d %ld", "%5d %ld"},
      {"ends in %", "ends in %"},
      {"no number", "no number"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kx::SafeFormat::withInt(c.format, 7), c.want) << c.format;
  // Written as a subtraction because 2147483648 does not fit an int before the minus applies.
  EXPECT_EQ(kx::SafeFormat::withInt("%d", -2147483647 - 1), "-2147483648");
}

}  // namespace
