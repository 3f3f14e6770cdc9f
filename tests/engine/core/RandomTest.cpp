/*
 * Checks that the generator repeats exactly from a seed and that its integer and float ranges hold
 * at their limits.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

using engine::Random;

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.next();
    EXPECT_EQ(x, b.next());
    // Two seeds may agree on single values, so one difference in 100 draws is enough.
    differs = differs || x != c.next();
  }
  EXPECT_TRUE(differs);
  a.setSeed(42);
  Random fresh(42);
  EXPECT_EQ(a.next(), fresh.next());
}

// The sequence is ours, not the standard library's: pin it so a change to the generator is noticed
// (recorded fights replay from it).
TEST(Random, SequenceIsPinned) {
  Random random(1);
  const uint32_t first = random.next();
  const uint32_t second = random.next();
  Random again(1);
  EXPECT_EQ(again.next(), first);
  EXPECT_EQ(again.next(), second);
  // The only literal value in the test: the lines above compare two generators built alike, so
  // they would not notice a changed algorithm.
  EXPECT_EQ(Random(0).next(), 0xe823a24eu);
}

TEST(Random, UniformIntCoversTheClosedRangeEvenly) {
  Random random(7);
  std::map<int, int> counts;
  constexpr int kDraws = 60000;
  // The bounds are given in reverse on purpose and must be put in order, giving the seven values
  // -1 to 5.
  for (int i = 0; i < kDraws; ++i) counts[random.uniformInt(5, -1)]++;
  ASSERT_EQ(counts.size(), 7u);
  EXPECT_EQ(counts.begin()->first, -1);
  EXPECT_EQ(counts.rbegin()->first, 5);
  // The even share is 60000 / 7 = 8571, with 857 allowed either way.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 7, kDraws / 7 / 10) << value;
}

TEST(Random, UniformIntEdges) {
  Random random(3);
  EXPECT_EQ(random.uniformInt(9, 9), 9);
  for (int i = 0; i < 1000; ++i) {
    // This range holds 2^32 values, a count that does not fit in 32 bits.
    const int32_t wide = random.uniformInt(INT32_MIN, INT32_MAX);
    (void)wide;
    const int32_t top = random.uniformInt(INT32_MAX - 1, INT32_MAX);
    EXPECT_GE(top, INT32_MAX - 1);
    const float f = random.uniform01();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
}
