#pragma once
// Calendar arithmetic on report times: shifting by the display offset (the
// date rolls over as needed) and OLE dates for the dispatch export.
#include <cstdint>
#include <optional>

#include "link/controller_time.h"

namespace orvanta {

// True for a real date (Gregorian calendar) and time of day.
bool IsCalendarTime(const ControllerTime& time);

// The time moved by `minutes`; empty for a time that is no calendar time or
// whose result leaves the years 1..9999.
std::optional<ControllerTime> ShiftTime(const ControllerTime& time, int64_t minutes);

// Days since 1899-12-30 00:00 plus the fraction of the day; 0 for a time
// that is no calendar time.
double OleDate(const ControllerTime& time);

}  // namespace orvanta
