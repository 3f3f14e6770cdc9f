/*
 * Checks calendar arithmetic, the packed integer forms of dates and times, and the reading of the
 * current time from the shared clock. Dates and times that do not exist are part of the tables:
 * shifting such a date returns it unchanged, and an offset from or to such a time is zero.
 */
#include <gtest/gtest.h>

#include "component/common/Date.h"
#include "component/common/Time.h"
#include "engine/core/Clock.h"

namespace {

using kx::Date;
using kx::Time;

TEST(Date, ShiftCrossesMonthAndYearEndsWithTheGregorianLeapYears) {
  struct Case {
    Date from;
    int days;
    Date want;
  };
  // 2100 is divisible by 100 but not by 400, so it has no 29 February, while 2000 and 2400 do. The
  // last three rows start from dates that do not exist and must come back as they were.
  const Case cases[] = {
      {{2024, 1, 31}, 1, {2024, 2, 1}},  {{2023, 2, 28}, 1, {2023, 3, 1}},  {{2024, 2, 28}, 1, {2024, 2, 29}},
      {{2024, 2, 29}, 1, {2024, 3, 1}},  {{2000, 2, 28}, 1, {2000, 2, 29}}, {{2100, 2, 28}, 1, {2100, 3, 1}},
      {{2400, 2, 28}, 1, {2400, 2, 29}}, {{2023, 12, 31}, 1, {2024, 1, 1}}, {{2024, 4, 30}, 1, {2024, 5, 1}},
      {{2024, 3, 1}, -1, {2024, 2, 29}}, {{2024, 1, 1}, 366, {2025, 1, 1}}, {{2024, 3, 10}, 0, {2024, 3, 10}},
      {{2024, 2, 30}, 1, {2024, 2, 30}}, {{2024, 13, 1}, 1, {2024, 13, 1}}, {{2024, 5, 0}, 1, {2024, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.year << "-" << int(c.from.month) << "-" << int(c.from.day) << " + "
                                    << c.days);
    EXPECT_EQ(c.from.shift(c.days), c.want);
  }
}

TEST(Date, PackedDatesRoundTripAndCompareAsTheDatesDo) {
  const Date dates[] = {{2023, 12, 31}, {2024, 1, 1}, {2024, 1, 2}, {2024, 2, 1}, {2025, 1, 1}};
  for (size_t i = 0; i < std::size(dates); ++i) {
    EXPECT_EQ(Date::fromPacked(dates[i].toPacked()), dates[i]);
    if (i > 0) {
      // Holds because the year sits in the highest bits, then the month, then the day. Stored
      // values can therefore be compared without unpacking.
      EXPECT_LT(dates[i - 1].toPacked(), dates[i].toPacked());
    }
  }
  EXPECT_EQ(Date({2024, 3, 10}).toPacked(), 10u + 3u * 256u + 2024u * 65536u);
}

TEST(Time, PacksItsFieldsAndUnpacksThemAgain) {
  const Time t(2026, 12, 23, 4, 5, 6);
  // One byte for each field below the year, which starts at bit 40. The ull suffixes matter:
  // shifting a 32-bit int that far is undefined.
  EXPECT_EQ(t.toInt(), (2026ull << 40) | (12ull << 32) | (23ull << 24) | (4ull << 16) | (5ull << 8) | 6ull);
  EXPECT_EQ(Time(t.toInt()), t);
  EXPECT_EQ(t.date(), (Date{2026, 12, 23}));
}

TEST(Time, SecondOffsetsFollowTheCalendarAndAreZeroForAStampThatIsNoTime) {
  struct Case {
    Time a, b;
    int64_t want;
  };
  // The offset is a minus b, so an earlier a gives a negative number. In the 500-day row 43200000
  // seconds times 60 is 2592000000, above the int limit of 2147483647.
  const Case cases[] = {
      {{2024, 3, 10, 12, 0, 1}, {2024, 3, 10, 12, 0, 0}, 1},
      {{2024, 3, 11, 0, 0, 5}, {2024, 3, 10, 23, 59, 55}, 10},
      {{2024, 3, 1, 0, 0, 0}, {2024, 2, 28, 0, 0, 0}, 2 * 86400},
      {{2023, 3, 1, 0, 0, 0}, {2023, 2, 28, 0, 0, 0}, 86400},
      {{2025, 1, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}, 366 * 86400},
      {{2024, 3, 10, 11, 0, 0}, {2024, 3, 10, 12, 0, 0}, -3600},
      // 500 days: the seconds times 60 frames no longer fit an int, the offset still does.
      {{2025, 7, 23, 0, 0, 0}, {2024, 3, 10, 0, 0, 0}, 500 * 86400},
      {{2024, 3, 10, 12, 0, 0}, {2024, 0, 10, 12, 0, 0}, 0},
      {{2024, 3, 10, 12, 0, 0}, {2024, 13, 10, 12, 0, 0}, 0},
      {{2024, 3, 10, 12, 0, 0}, {2024, 3, 0, 12, 0, 0}, 0},
      {{2024, 3, 10, 24, 0, 0}, {2024, 3, 10, 12, 0, 0}, 0},
      {{2024, 3, 10, 12, 0, 0}, Time(uint64_t(0)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.toInt() << " - " << c.b.toInt());
    EXPECT_EQ(Time::getSecondOffset(c.a, c.b), c.want);
  }
}

TEST(Time, TheCurrentTimeAndDateAreTheClocksLocalTime) {
  // 2024-03-10 23:30:00 UTC, in a zone two hours ahead: already the 11th there.
  engine::Clock::shared().setFixed(1710113400, 7200);
  EXPECT_EQ(Time::currentTime(), Time(2024, 3, 11, 1, 30, 0));
  EXPECT_EQ(Date::today(), (Date{2024, 3, 11}));
  // The clock is shared by the process, so a fixed time left behind would reach later tests.
  engine::Clock::shared().useSystem();
}

}  // namespace
