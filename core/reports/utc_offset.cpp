/*
 * Turns a typed zone offset into signed minutes: the sign is taken off first, and the rest must
 * fit one fixed five-character form.
 */
#include "reports/utc_offset.h"

namespace orvanta {
namespace {

bool TwoDigits(std::string_view text, int* value) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return false;
  *value = (text[0] - '0') * 10 + (text[1] - '0');
  return true;
}

}  // namespace

std::optional<int> ParseUtcOffset(std::string_view text) {
  int sign = 1;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  int hours = 0, minutes = 0;
  if (text.size() != 5 || text[2] != ':' || !TwoDigits(text.substr(0, 2), &hours) ||
      !TwoDigits(text.substr(3, 2), &minutes) || hours > 23 || minutes > 59)
    return std::nullopt;
  // "-03:30" leaves "03:30" after the sign and gives -1 * (3 * 60 + 30) = -210.
  return sign * (hours * 60 + minutes);
}

}  // namespace orvanta
