#pragma once
// How the configuration pages show and read numbers and empty values: numbers
// as plain decimal, read back from their leading digits (blanks and a sign
// allowed, no digits read as 0) and cut to the field's width by the caller;
// an empty PIN, phone number or internet text shows as a placeholder.
#include <string>
#include <string_view>

namespace orvanta {

inline constexpr std::string_view kEmptyPlaceholder = "---";

// The leading decimal number of an edit's text.
int PageNumber(std::string_view text);

// True when every character is a decimal digit (the empty text included).
bool IsDigitsOnly(std::string_view text);

// `text`, or the placeholder when it is empty.
std::string OrPlaceholder(std::string text);

}  // namespace orvanta
