// A local calendar date as the account keeps it: the day of the daily refresh and of the last sign-in.
// Stored dates are packed as day + month * 256 + year * 65536, so two packed dates compare as the dates
// do. Day arithmetic uses the full Gregorian calendar (a year divisible by 100 is a leap year only when
// it is also divisible by 400).
#pragma once

#include <cstdint>

namespace kx {

struct Date {
  uint16_t year = 0;
  uint8_t month = 0;  // 1..12
  uint8_t day = 0;    // 1..days of the month

  // The local date of the engine's clock (fixed in tests).
  static Date today();
  static Date fromPacked(unsigned packed);
  unsigned toPacked() const { return unsigned(day) + unsigned(month) * 256u + unsigned(year) * 65536u; }

  // The date n days later (earlier for a negative n). An invalid date stays as it is.
  Date shift(int days) const;
  bool isValid() const;

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);
  // Days from 1970-01-01 to the date (negative before it), for a valid date.
  static int64_t toDayNumber(int year, int month, int day);
  static Date fromDayNumber(int64_t days);

  bool operator==(const Date&) const = default;
};

}  // namespace kx
