/*
 * Validates controller times and does arithmetic on them through a continuous day number.
 * ShiftTime and OleDate both check IsCalendarTime first, so an impossible date never reaches the
 * day count.
 */
#include "reports/report_calendar.h"

namespace orvanta {
namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsCalendarTime(const ControllerTime& time) {
  // The month is tested before DaysInMonth, which indexes its table with month - 1 and would read
  // outside it for month 0 or 13.
  return time.year >= 1 && time.year <= 9999 && time.month >= 1 && time.month <= 12 && time.day >= 1 &&
         time.day <= DaysInMonth(time.year, time.month) && time.hour <= 23 && time.minute <= 59 &&
         time.second <= 59;
}

std::optional<ControllerTime> ShiftTime(const ControllerTime& time, int64_t minutes) {
  if (!IsCalendarTime(time)) return std::nullopt;
  int64_t dayMinutes = time.hour * 60 + time.minute + minutes;
  int64_t days = DaysFromCivil(time.year, time.month, time.day);
  // Rounds down, where plain division rounds toward zero, so 0..1439 minutes remain: 00:30 moved
  // by -60 gives -30, hence day -1 and 1410, which is 23:30.
  const int64_t wholeDays = dayMinutes >= 0 ? dayMinutes / 1440 : -((-dayMinutes + 1439) / 1440);
  days += wholeDays;
  dayMinutes -= wholeDays * 1440;
  int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, &year, &month, &day);
  // Tested before the year is narrowed to 16 bits, which could wrap it back into range.
  if (year < 1 || year > 9999) return std::nullopt;
  return ControllerTime{uint16_t(year), uint8_t(month), uint8_t(day), uint8_t(dayMinutes / 60),
                      uint8_t(dayMinutes % 60), time.second};
}

double OleDate(const ControllerTime& time) {
  if (!IsCalendarTime(time)) return 0.0;
  // 1900-01-01 12:00 gives 2.5. The 0.0 returned above is also the value of the epoch itself.
  const int64_t days = DaysFromCivil(time.year, time.month, time.day) - DaysFromCivil(1899, 12, 30);
  const int seconds = time.hour * 3600 + time.minute * 60 + time.second;
  return double(days) + seconds / 86400.0;
}

}  // namespace orvanta
