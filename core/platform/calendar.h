#pragma once
// A moment as a broken-down calendar time, in UTC and in the user's local
// time zone, through the system's thread-safe functions.
#include <ctime>

namespace orvanta::platform {

bool UtcCalendarTime(std::time_t seconds, std::tm* out);
bool LocalCalendarTime(std::time_t seconds, std::tm* out);
// The moment of a broken-down time read as UTC (the inverse of UtcCalendarTime).
std::time_t UtcSecondsOf(std::tm* utc);

}  // namespace orvanta::platform
