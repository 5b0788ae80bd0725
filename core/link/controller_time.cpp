/*
 * Converts between the controller's 32-bit seconds count and calendar time. Both directions go
 * through a day number relative to 1970-01-01, shifted by kEpochDays, so 0 seconds is midnight of
 * 2001-07-28.
 */
#include "link/controller_time.h"

namespace orvanta {

namespace {
// Days from 1970-01-01 to the controller's day 0, 2001-07-28.
constexpr int64_t kEpochDays = 11531;
}  // namespace

// The era-based Gregorian algorithms: years counted from March, periods of
// 146097, 1461 and 153 days; 719468 days lie between 0000-03-01 and 1970-01-01.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // belongs to era -1, not 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Months count from March, which puts the leap day last. July is month 4: (153 * 4 + 2) / 5 =
  // 122 days precede it, so July 28 is day 149 and 2001-07-28 yields 11531.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int64_t* year, unsigned* month, unsigned* day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365; the last day of an era, 146096, thus gives
  // year 399 and not 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  *day = unsigned(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  *month = unsigned(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

void SecondsToTime(uint32_t seconds, ControllerTime* out) {
  int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(int64_t(seconds / 86400) + kEpochDays, &year, &month, &day);
  const uint32_t s = seconds % 86400;
  out->year = uint16_t(year);
  out->month = uint8_t(month);
  out->day = uint8_t(day);
  out->hour = uint8_t(s / 3600);
  out->minute = uint8_t(s / 60 % 60);
  out->second = uint8_t(s % 60);
}

std::optional<uint32_t> TimeToSeconds(const ControllerTime& t) {
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  const int64_t days = DaysFromCivil(t.year, t.month, t.day) - kEpochDays;
  const int64_t total = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  // Times before the controller's day 0 or beyond 32 bits of seconds, reached in 2137, have no
  // wire value.
  if (total < 0 || total > int64_t(UINT32_MAX)) return std::nullopt;
  return uint32_t(total);
}

}  // namespace orvanta
