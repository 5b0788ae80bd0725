#pragma once
// The controller's time coding: a uint32 count of seconds from
// 2001-07-28 00:00:00, in days of 86400 seconds on the Gregorian calendar.
// Shared by report records, the status block, log records and firmware headers.
#include <cstdint>
#include <ctime>
#include <optional>

namespace orvanta {

struct ControllerTime {
  uint16_t year;
  uint8_t month;  // 1-12
  uint8_t day;    // 1-31
  uint8_t hour;
  uint8_t minute;
  uint8_t second;

  friend bool operator==(const ControllerTime&, const ControllerTime&) = default;
};

// The date and time of a broken-down C time.
inline ControllerTime TimeFromTm(const std::tm& t) {
  return ControllerTime{uint16_t(t.tm_year + 1900), uint8_t(t.tm_mon + 1), uint8_t(t.tm_mday),
                      uint8_t(t.tm_hour),         uint8_t(t.tm_min),     uint8_t(t.tm_sec)};
}

// Gregorian calendar days from 1970-01-01 (negative before it), and back.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day);
void CivilFromDays(int64_t days, int64_t* year, unsigned* month, unsigned* day);

// Converts controller seconds to a date and time (integer arithmetic only).
void SecondsToTime(uint32_t seconds, ControllerTime* out);

// The inverse, for the simulated controller and the tests: empty when the
// time lies before the epoch or beyond the 32-bit range.
std::optional<uint32_t> TimeToSeconds(const ControllerTime& time);

}  // namespace orvanta
