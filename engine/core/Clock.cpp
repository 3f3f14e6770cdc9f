/*
 * Gives the current instant and its local calendar parts, either from the system or from a fixed
 * instant and offset.
 */
#include "engine/core/Clock.h"

namespace engine {

Clock& Clock::shared() {
  static Clock clock;
  return clock;
}

int64_t Clock::now() const {
  return fixed_ ? fixedNow_ : static_cast<int64_t>(std::time(nullptr));
}

void Clock::setFixed(int64_t seconds, int32_t utcOffsetSeconds) {
  fixed_ = true;
  fixedNow_ = seconds;
  utcOffset_ = utcOffsetSeconds;
}

LocalDateTime Clock::localAt(int64_t seconds) const {
  std::tm parts{};
  if (fixed_) {
    // The offset is added first and the sum read as UTC: instant 0 with offset 3600 gives 01:00.
    const std::time_t shifted = static_cast<std::time_t>(seconds + utcOffset_);
    gmtime_r(&shifted, &parts);
  } else {
    const std::time_t instant = static_cast<std::time_t>(seconds);
    localtime_r(&instant, &parts);
  }
  // tm counts years from 1900 and months from 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     parts.tm_wday, parts.tm_yday};
}

}  // namespace engine
