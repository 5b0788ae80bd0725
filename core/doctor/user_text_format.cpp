#include "doctor/user_text_format.h"

#include "text/user_language.h"

namespace orvanta::doctor {

std::string FormatUserText(std::string_view russianPattern, std::initializer_list<std::string_view> values) {
  const std::string_view pattern = orvanta::text::UserText(russianPattern);
  std::string text;
  auto value = values.begin();
  size_t from = 0;
  for (size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", from)) {
    text.append(pattern.substr(from, at - from));
    // A "{}" inside a value is not a slot. Values come from devices and
    // processes (a USB product name, a process name): control characters in
    // them could steer the terminal, so they are shown as "?".
    if (value != values.end()) {
      for (const char c : *value++) text.push_back((unsigned char)c < 0x20 || c == 0x7f ? '?' : c);
    }
    from = at + 2;
  }
  text.append(pattern.substr(from));
  return text;
}

}  // namespace orvanta::doctor
