/*
 * Picks the tick step for a time axis, lists the ticks inside the range and writes them as text.
 * WallClockTicks tries fixed steps from fine to coarse: those up to weeks are plain multiples of
 * seconds and go through EvenTicks, while months and years differ in length and go through
 * MonthTicks. All calendar work passes through day numbers, with floor division so that times
 * before 1970 behave like later ones.
 */
#include "chart/time_ticks.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "chart/axis_ticks.h"

namespace orvanta::chart {

namespace {

constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 7 * kDay;
// 1970-01-05, the first Monday: weeks are counted from there.
constexpr int64_t kFirstMonday = 4 * kDay;
// Bounds both tick loops, whatever range and step they are given.
constexpr size_t kMostTicks = 1000;

struct Civil {
  int64_t year;
  unsigned month, day;
  int64_t secondOfDay;
};

// Rounds towards minus infinity where plain division rounds towards zero: -1 / 86400 is 0, but the
// floor is -1, the day before 1970-01-01. The divisor must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Civil ToCivil(int64_t seconds) {
  Civil c{};
  const int64_t days = FloorDiv(seconds, kDay);
  // Stays within 0 to 86399 for negative times too: second -1 is day -1, second 86399.
  c.secondOfDay = seconds - days * kDay;
  CivilFromDays(days, &c.year, &c.month, &c.day);
  return c;
}

// The index is year * 12 + month - 1, so 24289 is February 2024 (2024 * 12 + 1).
int64_t MonthStart(int64_t monthIndex) {  // months since year 0
  return DaysFromCivil(FloorDiv(monthIndex, 12), unsigned(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1), 1) * kDay;
}

// Multiples of `step` seconds counted from `anchor`, inside [first, last].
std::vector<int64_t> EvenTicks(int64_t first, int64_t last, int64_t step, int64_t anchor) {
  std::vector<int64_t> ticks;
  // The -1 and +1 round up while keeping a `first` that is itself a tick: with step 60 and anchor
  // 0, 60 starts at 60 and 61 starts at 120.
  for (int64_t t = anchor + (FloorDiv(first - anchor - 1, step) + 1) * step; t <= last && ticks.size() < kMostTicks;
       t += step)
    ticks.push_back(t);
  return ticks;
}

// Starts of every `months`-th month (counted from January of year 0).
std::vector<int64_t> MonthTicks(int64_t first, int64_t last, int64_t months) {
  const Civil start = ToCivil(first);
  int64_t index = start.year * 12 + start.month - 1;
  // If the month began before the range, its start lies outside it, so the next month is the first
  // candidate.
  if (MonthStart(index) < first) ++index;
  // Rounds up to a multiple of `months`. For March 2024 (24290) and 3 months this gives 24291,
  // April; since 3 divides 12, quarters begin in January every year.
  index = (FloorDiv(index - 1, months) + 1) * months;
  std::vector<int64_t> ticks;
  for (; MonthStart(index) <= last && ticks.size() < kMostTicks; index += months) ticks.push_back(MonthStart(index));
  return ticks;
}

// Steps under a minute need the seconds (a date would not fit beside them).
TimeLabel LabelFor(int64_t step, int64_t first, int64_t last) {
  const Civil a = ToCivil(first), b = ToCivil(last);
  const bool severalDays = a.year != b.year || a.month != b.month || a.day != b.day;
  if (step < kMinute) return TimeLabel::kSeconds;
  if (step < kDay) return severalDays ? TimeLabel::kDayMinutes : TimeLabel::kMinutes;
  return a.year != b.year ? TimeLabel::kDaysYear : TimeLabel::kDays;
}

}  // namespace

int64_t WallClockSeconds(const ControllerTime& time) {
  return DaysFromCivil(time.year, time.month, time.day) * kDay + time.hour * kHour + time.minute * kMinute +
         time.second;
}

TimeTicks WallClockTicks(int64_t first, int64_t last, int maxIntervals) {
  if (last < first) std::swap(first, last);
  const int64_t intervals = std::max(1, maxIntervals);
  // At least 1, so a range of a single instant still gets a step.
  const int64_t span = std::max<int64_t>(last - first, 1);
  static constexpr std::array<int64_t, 19> kSteps = {
      1,       2,           5,           10,           15,           30,
      kMinute, 2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
      kHour,   2 * kHour,   3 * kHour,   6 * kHour,    12 * kHour,   kDay,
      2 * kDay};
  // The steps ascend, so the first that fits is the finest. Three hours in at most 6 intervals
  // take 30 minutes: 1800 * 6 = 10800, while 15 minutes cover only 5400.
  for (int64_t step : kSteps)
    if (span <= step * intervals) {
      return {EvenTicks(first, last, step, 0), LabelFor(step, first, last)};
    }
  for (int64_t weeks : {1, 2})
    if (span <= weeks * kWeek * intervals) {
      return {EvenTicks(first, last, weeks * kWeek, kFirstMonday), LabelFor(kDay, first, last)};
    }
  // An average month is a little under 31 days; steps on whole months.
  for (int64_t months : {1, 2, 3, 6})
    if (span <= months * 30 * kDay * intervals) return {MonthTicks(first, last, months), TimeLabel::kMonths};
  const double years = RoundStepAtLeast(double(span) / (365.0 * kDay) / double(intervals));
  // The step may be a fraction of a year, as for 400 days in 2 intervals (about 0.55 before
  // rounding). Truncation could then give 0, which MonthTicks would divide by, so the step is at
  // least 12 months.
  return {MonthTicks(first, last, std::max<int64_t>(1, int64_t(years)) * 12), TimeLabel::kYears};
}

std::string FormatWallClock(int64_t seconds, TimeLabel label) {
  const Civil c = ToCivil(seconds);
  // Second 45296 of a day splits into 12, 34 and 56.
  const int h = int(c.secondOfDay / kHour), m = int(c.secondOfDay / kMinute % 60), s = int(c.secondOfDay % 60);
  const int year = int(c.year), month = int(c.month), day = int(c.day);
  char text[40];
  switch (label) {
    case TimeLabel::kSeconds:
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
      break;
    case TimeLabel::kMinutes:
      std::snprintf(text, sizeof text, "%02d:%02d", h, m);
      break;
    case TimeLabel::kDayMinutes:
      std::snprintf(text, sizeof text, "%02d.%02d %02d:%02d", day, month, h, m);
      break;
    case TimeLabel::kDays:
      std::snprintf(text, sizeof text, "%02d.%02d", day, month);
      break;
    case TimeLabel::kDaysYear:
      std::snprintf(text, sizeof text, "%02d.%02d.%02d", day, month, year % 100);
      break;
    case TimeLabel::kMonths:
      std::snprintf(text, sizeof text, "%02d.%04d", month, year);
      break;
    case TimeLabel::kYears:
      std::snprintf(text, sizeof text, "%04d", year);
      break;
    case TimeLabel::kFull:
      std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", day, month, year, h, m, s);
      break;
  }
  return text;
}

}  // namespace orvanta::chart
