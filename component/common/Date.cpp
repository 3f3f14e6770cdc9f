/*
 * Date arithmetic goes through one running day count: shift turns a valid date into a day number,
 * adds, and converts back, so month ends and leap days need no cases there. Validity rests on
 * daysInMonth, whose 0 for an unknown month leaves no valid day.
 */
#include "component/common/Date.h"

#include "engine/core/Clock.h"

namespace kx {

namespace {
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

Date Date::today() {
  const engine::LocalDateTime now = engine::Clock::shared().local();
  return {uint16_t(now.year), uint8_t(now.month), uint8_t(now.day)};
}

Date Date::fromPacked(unsigned packed) {
  return {uint16_t(packed >> 16), uint8_t((packed >> 8) & 0xFFu), uint8_t(packed & 0xFFu)};
}

bool Date::isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::daysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kMonthDays[month - 1];
}

bool Date::isValid() const {
  return day >= 1 && day <= daysInMonth(year, month);
}

// The civil-from-days conversion on 400-year eras (146097 days each), with the year starting in March
// so that the leap day is the last day of its year.
int64_t Date::toDayNumber(int year, int month, int day) {
  const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
  // Integer division rounds towards zero, so negative years are lowered first: year -1 gives era
  // -1 and year 399 of it.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Counted from 1 March as day 0, so 1 April gives (153 + 2) / 5 = 31.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

Date Date::fromDayNumber(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Taking out the leap days first keeps the last day of an era in year 399: 146096 becomes
  // 145999, just under 400 * 365.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {uint16_t(year), uint8_t(month), uint8_t(day)};
}

Date Date::shift(int days) const {
  if (!isValid()) return *this;
  return fromDayNumber(toDayNumber(year, month, day) + days);
}

}  // namespace kx
