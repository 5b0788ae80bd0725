#pragma once
// The report viewer's manual time offset, kept in the settings file as a time
// of day. Written and read in one fixed form, "HH:MM:SS", whatever the locale.
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

struct TimeOfDay {
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// "HH:MM:SS" with one or two digits per field (so "0:00:00" of older files
// reads too); anything else, or a field out of range, is no time.
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);

// "HH:MM:SS", or "Invalid DateTime" for no time.
std::string FormatTimeOfDay(const std::optional<TimeOfDay>& time);

}  // namespace orvanta
