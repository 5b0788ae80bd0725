/*
 * Gives the configuration pages one shared way to read numbers, test for digits and show empty
 * values, leaving the number parsing to LeadingInt.
 */
#include "config/page_text.h"

#include <algorithm>

#include "fileio/number_text.h"

namespace orvanta {

int PageNumber(std::string_view text) { return LeadingInt(text); }

bool IsDigitsOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string OrPlaceholder(std::string text) {
  return text.empty() ? std::string(kEmptyPlaceholder) : std::move(text);
}

}  // namespace orvanta
