/*
 * Parses and formats a time of day. Parsing takes the text off from the front, field by field, and
 * tests the ranges only once all three fields are read.
 */
#include "settings/time_of_day.h"

#include <cstdio>

namespace orvanta {
namespace {

// One or two digits; advances `text` past them.
std::optional<int> TakeField(std::string_view& text) {
  size_t digits = 0;
  int value = 0;
  // Stops after two digits, so "123:00:00" leaves "3:00:00", which fails the caller's test for a
  // colon.
  while (digits < text.size() && digits < 2 && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

}  // namespace

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
  TimeOfDay time;
  int* fields[] = {&time.hour, &time.minute, &time.second};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (text.empty() || text.front() != ':') return std::nullopt;
      text.remove_prefix(1);
    }
    const auto value = TakeField(text);
    if (!value) return std::nullopt;
    *fields[i] = *value;
  }
  if (!text.empty() || time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

std::string FormatTimeOfDay(const std::optional<TimeOfDay>& time) {
  // Checked again because the fields are plain ints that code other than the parser can set.
  if (!time || time->hour < 0 || time->hour > 23 || time->minute < 0 || time->minute > 59 ||
      time->second < 0 || time->second > 59)
    return "Invalid DateTime";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time->hour, time->minute, time->second);
  return text;
}

}  // namespace orvanta
