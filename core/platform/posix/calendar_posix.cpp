/*
 * Wraps the reentrant POSIX calendar calls, which fill the caller's struct instead of a static one
 * shared between threads.
 */
#include "platform/calendar.h"

namespace orvanta::platform {

bool UtcCalendarTime(std::time_t seconds, std::tm* out) { return ::gmtime_r(&seconds, out) != nullptr; }
bool LocalCalendarTime(std::time_t seconds, std::tm* out) { return ::localtime_r(&seconds, out) != nullptr; }

std::time_t UtcSecondsOf(std::tm* utc) { return ::timegm(utc); }

}  // namespace orvanta::platform
