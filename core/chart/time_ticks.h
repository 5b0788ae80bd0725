#pragma once
// Ticks of a chart's time axis. Times are wall-clock seconds: the seconds
// from 1970-01-01 00:00 to a date and time as the window shows it, with no
// time zone in between, so ticks fall on whole minutes, hours, midnights and
// month starts of the shown clock, and a daylight-saving change never shifts
// a label.
#include <cstdint>
#include <string>
#include <vector>

#include "link/controller_time.h"

namespace orvanta::chart {

// How a tick's time is written.
enum class TimeLabel {
  kSeconds,     // "HH:mm:ss"
  kMinutes,     // "HH:mm"
  kDayMinutes,  // "dd.MM HH:mm"
  kDays,        // "dd.MM"
  kDaysYear,    // "dd.MM.yy"
  kMonths,      // "MM.yyyy"
  kYears,       // "yyyy"
  kFull,        // "dd.MM.yyyy HH:mm:ss", for a single time read out
};

struct TimeTicks {
  std::vector<int64_t> seconds;
  TimeLabel label = TimeLabel::kMinutes;
};

// The wall-clock seconds of a time (not checked for being a calendar time).
int64_t WallClockSeconds(const ControllerTime& time);

// Ticks on [first, last] at the finest of the usual clock steps (1, 2, 5,
// 10, 15, 30 seconds or minutes; 1, 2, 3, 6, 12 hours; 1 or 2 days; weeks
// from Monday; 1, 2, 3, 6 months; round numbers of years) that makes at
// most `maxIntervals` intervals, and the label that tells them apart: a
// date goes with the time once the ticks cross midnight, a year once they
// cross New Year.
TimeTicks WallClockTicks(int64_t first, int64_t last, int maxIntervals);

std::string FormatWallClock(int64_t seconds, TimeLabel label);

}  // namespace orvanta::chart
