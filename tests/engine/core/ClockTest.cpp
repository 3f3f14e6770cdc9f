#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FixedTimeGivesTheLocalDateInTheGivenOffsetAndAdvances) {
  engine::Clock clock;
  // 2024-02-29 23:59:30 UTC; one hour ahead it is already 1 March, a Friday.
  clock.setFixed(1709251170, 3600);
  EXPECT_TRUE(clock.isFixed());
  EXPECT_EQ(clock.now(), 1709251170);
  EXPECT_EQ(clock.local(), (engine::LocalDateTime{2024, 3, 1, 0, 59, 30, 5, 60}));
  clock.advance(24 * 3600);
  EXPECT_EQ(clock.local().day, 2);
  EXPECT_EQ(clock.local().weekday, 6);
  clock.useSystem();
  EXPECT_GT(clock.now(), 1709251170);
}

}  // namespace
