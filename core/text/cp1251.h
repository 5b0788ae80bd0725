#pragma once
// Windows-1251 <-> UTF-8. Files, the wire and the configuration record carry
// Windows-1251; the program's own texts are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// Empty when a character has no Windows-1251 form or the input is not UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);
// Empty when the input holds a byte that Windows-1251 leaves undefined (0x98).
std::optional<std::string> Cp1251ToUtf8(std::string_view cp1251);

}  // namespace orvanta
