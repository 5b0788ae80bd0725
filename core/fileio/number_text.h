#pragma once
// Numbers in the program's text files, read and written the same way in every
// locale (a Russian desktop would otherwise write "5,0").
#include <string>
#include <string_view>

namespace orvanta {

// Leading blanks, an optional sign and decimal digits; 0 without digits.
// Saturates at the int range instead of overflowing.
int LeadingInt(std::string_view text);

// The decimal digits the text starts with; 0 when it does not start with a
// digit (no blanks, no sign). Saturates at the int range.
int LeadingDigits(std::string_view text);

// Leading blanks, then the longest decimal number ("12", "-3.5", "1e2");
// 0 when there is none or it is not finite.
double LeadingDouble(std::string_view text);

// Fixed notation with `decimals` digits after the point, as "%.*f" in the
// C locale.
std::string FixedDecimal(double value, int decimals);

}  // namespace orvanta
