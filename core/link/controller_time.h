#pragma once
// The controller's time coding: a uint32 count of seconds from
// 2001-07-28 00:00:00, in days of 86400 seconds on the Gregorian calendar.
// Shared by report records, the status block, log records and firmware headers.
#include <cstdint>
#include <ctime>
#include <optional>

struct OVDRV_Time_t {
  uint16_t year;
  uint8_t month;  // 1-12
  uint8_t day;    // 1-31
  uint8_t hour;
  uint8_t minute;
  uint8_t second;

  friend bool operator==(const OVDRV_Time_t&, const OVDRV_Time_t&) = default;
};

// The date and time of a broken-down C time.
inline OVDRV_Time_t OVDRV_TimeFromTm(const std::tm& t) {
  return OVDRV_Time_t{uint16_t(t.tm_year + 1900), uint8_t(t.tm_mon + 1), uint8_t(t.tm_mday),
                      uint8_t(t.tm_hour),         uint8_t(t.tm_min),     uint8_t(t.tm_sec)};
}

// Gregorian calendar days from 1970-01-01 (negative before it), and back.
int64_t OVDRV_DaysFromCivil(int64_t year, unsigned month, unsigned day);
void OVDRV_CivilFromDays(int64_t days, int64_t* year, unsigned* month, unsigned* day);

// Converts controller seconds to a date and time (integer arithmetic only).
void OVDRV_SecondsToTime(uint32_t seconds, OVDRV_Time_t* out);

// The inverse, for the simulated controller and the tests: empty when the
// time lies before the epoch or beyond the 32-bit range.
std::optional<uint32_t> OVDRV_TimeToSeconds(const OVDRV_Time_t& time);
