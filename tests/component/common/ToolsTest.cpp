#include "component/common/Tools.h"

#include <gtest/gtest.h>

#include <set>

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
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Tools::Random(4, 4), 4);
}

TEST(Tools, RandomOfAnEmptyRangeIsZeroAndDrawsNothing) {
  engine::Random::game().setSeed(5);
  engine::Random reference(5);
  EXPECT_EQ(Tools::Random(10, 9), 0);
  EXPECT_EQ(Tools::Random(0, -1), 0);
  EXPECT_EQ(Tools::Random(INT32_MIN, INT32_MAX), int(reference.uniformInt(INT32_MIN, INT32_MAX)));
  // b = a - 2 is an ordinary range from the smaller to the larger.
  const int value = Tools::Random(10, 8);
  EXPECT_GE(value, 8);
  EXPECT_LE(value, 10);
}

TEST(Tools, ConvertPointToGLFlipsAgainstTheDesignHeight) {
  EXPECT_EQ(Tools::ConvertPointToGL({10, 0}), engine::Vec2(10, 480));
  EXPECT_EQ(Tools::ConvertPointToGL({-3, 480}), engine::Vec2(-3, 0));
  EXPECT_EQ(Tools::ConvertPointToGL({0, 600}), engine::Vec2(0, -120));
}
