// The device's date and time for game rules (energy refill, daily resets). Game code never reads the
// system clock itself, so tests can set the date and move it forward.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday
  int yearDay = 0;  // 0..365
  bool operator==(const LocalDateTime&) const = default;
};

class Clock {
 public:
  static Clock& shared();

  // Seconds since 1970-01-01 00:00 UTC.
  int64_t now() const;
  // The local date and time of now(), or of any such instant.
  LocalDateTime local() const { return localAt(now()); }
  LocalDateTime localAt(int64_t seconds) const;

  // Tests: a fixed instant and a fixed offset of local time from UTC, so results do not depend on the
  // machine's time zone. advance() moves the fixed instant.
  void setFixed(int64_t seconds, int32_t utcOffsetSeconds = 0);
  void advance(int64_t seconds) { fixedNow_ += seconds; }
  // Back to the system clock and time zone.
  void useSystem() { fixed_ = false; }
  bool isFixed() const { return fixed_; }

 private:
  bool fixed_ = false;
  int64_t fixedNow_ = 0;
  int32_t utcOffset_ = 0;
};

}  // namespace engine
