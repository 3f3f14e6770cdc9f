/*
 * Packs a local time into one number and measures gaps through Date's day count. The packed
 * constructor and toInt must keep the same shifts, with the larger units higher, so that later
 * times give larger numbers.
 */
#include "component/common/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace kx {

Time::Time(int year_, int month_, int day_, int hour_, int minute_, int second_)
    : year(uint16_t(year_)),
      month(uint8_t(month_)),
      day(uint8_t(day_)),
      hour(uint8_t(hour_)),
      minute(uint8_t(minute_)),
      second(uint8_t(second_)) {}

// Each cast keeps its field's low bits and drops the larger units above them.
Time::Time(uint64_t packed)
    : year(uint16_t(packed >> 40)),
      month(uint8_t(packed >> 32)),
      day(uint8_t(packed >> 24)),
      hour(uint8_t(packed >> 16)),
      minute(uint8_t(packed >> 8)),
      second(uint8_t(packed)) {}

Time Time::currentTime() {
  const engine::LocalDateTime now = engine::Clock::shared().local();
  return Time(now.year, now.month, now.day, now.hour, now.minute, std::min(now.second, 59));
}

uint64_t Time::toInt() const {
  return (uint64_t(year) << 40) + (uint64_t(month) << 32) + (uint64_t(day) << 24) + (uint64_t(hour) << 16) +
         (uint64_t(minute) << 8) + uint64_t(second);
}

bool Time::isValid() const {
  return date().isValid() && hour < 24 && minute < 60 && second < 60;
}

int64_t Time::getSecondOffset(const Time& a, const Time& b) {
  if (!a.isValid() || !b.isValid()) return 0;
  const auto seconds = [](const Time& t) {
    // The 64-bit day number keeps the sum from overflowing: day 25000 is already 2,160,000,000
    // seconds.
    return Date::toDayNumber(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  };
  return seconds(a) - seconds(b);
}

}  // namespace kx
