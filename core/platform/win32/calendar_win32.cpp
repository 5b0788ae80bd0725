/*
 * Converts between seconds and UTC or local calendar fields through the C runtime, whose
 * conversion functions return zero on success.
 */
#include "platform/calendar.h"

namespace orvanta::platform {

bool UtcCalendarTime(std::time_t seconds, std::tm* out) { return ::gmtime_s(out, &seconds) == 0; }
bool LocalCalendarTime(std::time_t seconds, std::tm* out) { return ::localtime_s(out, &seconds) == 0; }

std::time_t UtcSecondsOf(std::tm* utc) { return ::_mkgmtime(utc); }

}  // namespace orvanta::platform
