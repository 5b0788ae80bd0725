/*
 * Parses and prints numbers with from_chars, to_chars and plain digit arithmetic, none of which
 * looks at the locale. The parsers read a prefix and ignore what follows it, so "12 l" gives 12.
 * LeadingInt strips blanks and the sign and leaves the digits to LeadingDigits.
 */
#include "fileio/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace orvanta {
namespace {

std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return text.substr(i);
}

}  // namespace

int LeadingDigits(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays far below the long long limit however long the text
    // is.
    if (value > INT_MAX) return INT_MAX;
  }
  return int(value);
}

int LeadingInt(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const int value = LeadingDigits(text);
  // Cannot overflow, as value lies between 0 and INT_MAX; the lowest result is therefore
  // -2147483647.
  return negative ? -value : value;
}

double LeadingDouble(std::string_view text) {
  text = SkipBlanks(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  // Only what a decimal number can start with: from_chars would also take
  // "inf" and "nan", which are no litres.
  const size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (text.size() <= start || !((text[start] >= '0' && text[start] <= '9') || text[start] == '.')) return 0.0;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

std::string FixedDecimal(double value, int decimals) {
  // A minus sign, those digits and the point leave room for 89 decimals; a result that does not
  // fit gives "0".
  char buffer[400];  // DBL_MAX in fixed notation has 309 digits before the point
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace orvanta
