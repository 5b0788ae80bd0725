/*
 * Computes the minutes that a caller subtracts from a stored report time to get the shown one. One
 * signed integer carries the mode: its magnitude picks the display, its sign the direction of the
 * manual offset. OffsetMinutes asks FixedOffsetMinutes first, and looks up the zone at the
 * report's own time only when that comes back empty.
 */
#include "reports/report_time_display.h"

#include <cstdlib>
#include <ctime>

#include "platform/calendar.h"
#include "reports/report_table.h"

namespace orvanta {

int SystemZoneBias(int64_t unixSeconds) {
  std::tm local{};
  if (!platform::LocalCalendarTime(std::time_t(unixSeconds), &local)) return 0;
  // The local wall clock read as if it were UTC, minus the instant: the
  // zone's offset east of UTC at that moment, daylight saving included.
  const int64_t wall = int64_t(platform::UtcSecondsOf(&local));
  return int(-(wall - unixSeconds) / 60);
}

ReportTimeDisplay::ReportTimeDisplay(int timeMode, TimeOfDay manualOffset, ZoneBias zoneBias)
    : timeMode_(timeMode), manual_(manualOffset), zoneBias_(std::move(zoneBias)) {}

int ReportTimeDisplay::ComboIndex() const {
  const int magnitude = std::abs(timeMode_);
  return magnitude >= 1 && magnitude <= 3 ? 3 - magnitude : -1;
}

void ReportTimeDisplay::ChooseComboIndex(int index) {
  if (index < 0 || index > 2) return;
  const int magnitude = 3 - index;
  timeMode_ = timeMode_ < 0 ? -magnitude : magnitude;
}

std::optional<int> ReportTimeDisplay::FixedOffsetMinutes() const {
  switch (std::abs(timeMode_)) {
    case int(TimeDisplayMode::kManual): {
      // With 2:30 and mode -1 the result is -150; subtracting it shows a time later than the
      // stored one.
      const int minutes = manual_.hour * 60 + manual_.minute;
      return timeMode_ < 0 ? -minutes : minutes;
    }
    case int(TimeDisplayMode::kSystemZone):
      return std::nullopt;
    default:
      return 0;
  }
}

int ReportTimeDisplay::OffsetMinutes(const ControllerTime& stored) const {
  if (const auto fixed = FixedOffsetMinutes()) return *fixed;
  const auto seconds = ReportSeconds(stored);
  // The zone function is tested because calling an empty std::function would throw.
  if (!seconds || !zoneBias_) return 0;
  return zoneBias_(*seconds);
}

}  // namespace orvanta
