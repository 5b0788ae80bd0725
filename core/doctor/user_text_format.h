#pragma once
// A user text with values put in: the Russian pattern is translated first
// (the table knows the pattern, not the filled-in text), then each "{}" takes
// the next value in turn, its control characters shown as "?".
#include <initializer_list>
#include <string>
#include <string_view>

namespace orvanta::doctor {

std::string FormatUserText(std::string_view russianPattern, std::initializer_list<std::string_view> values = {});

}  // namespace orvanta::doctor
