// A local date and time to the second, as the account's time check keeps it (store key 65): packed into
// an unsigned 64-bit number as year * 2^40 + month * 2^32 + day * 2^24 + hour * 2^16 + minute * 2^8 +
// second. Offsets are worked out on the calendar alone (no time zone, daylight saving taken as off), so
// they are the same on every machine.
#pragma once

#include <cstdint>

#include "component/common/Date.h"

namespace kx {

struct Time {
  uint16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;

  Time() = default;
  Time(int year, int month, int day, int hour, int minute, int second);
  // Unpacks a number made by toInt.
  explicit Time(uint64_t packed);

  // The local time of the engine's clock (fixed in tests).
  static Time currentTime();
  uint64_t toInt() const;

  // A real calendar date with hour < 24, minute < 60 and second < 60 (a leap second counts as 59).
  bool isValid() const;
  Date date() const { return {year, month, day}; }

  // Seconds from b to a, negative when a is earlier. 0 when either time is not valid: such a stamp says
  // nothing about how much time has passed.
  static int64_t getSecondOffset(const Time& a, const Time& b);

  bool operator==(const Time&) const = default;
};

}  // namespace kx
