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
    // A value is put in as it is: a "{}" inside it is not a slot.
    if (value != values.end()) text.append(*value++);
    from = at + 2;
  }
  text.append(pattern.substr(from));
  return text;
}

}  // namespace orvanta::doctor
