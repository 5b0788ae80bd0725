#include "link/controller_time.h"

namespace {
// Days from 0000-03-01 to the controller's day 0, 2001-07-28.
constexpr int64_t kEpochFromMarch0000 = 730999;

// Gregorian civil-from-days counted from 0000-03-01 (March-based years,
// periods of 146097, 1461 and 153 days).
void CivilFromDays(int64_t z, int64_t* year, unsigned* month, unsigned* day) {
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *day = unsigned(doy - (153 * mp + 2) / 5 + 1);
  *month = unsigned(mp < 10 ? mp + 3 : mp - 9);
  *year = yoe + era * 400 + (*month <= 2 ? 1 : 0);
}

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = y / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}
}  // namespace

void OVDRV_SecondsToTime(uint32_t seconds, OVDRV_Time_t* out) {
  int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(int64_t(seconds / 86400) + kEpochFromMarch0000, &year, &month, &day);
  const uint32_t s = seconds % 86400;
  out->year = uint16_t(year);
  out->month = uint8_t(month);
  out->day = uint8_t(day);
  out->hour = uint8_t(s / 3600);
  out->minute = uint8_t(s / 60 % 60);
  out->second = uint8_t(s % 60);
}

std::optional<uint32_t> OVDRV_TimeToSeconds(const OVDRV_Time_t& t) {
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  const int64_t days = DaysFromCivil(t.year, t.month, t.day) - kEpochFromMarch0000;
  const int64_t total = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  if (total < 0 || total > int64_t(UINT32_MAX)) return std::nullopt;
  return uint32_t(total);
}
