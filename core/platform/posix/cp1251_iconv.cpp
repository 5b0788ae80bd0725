#include "text/cp1251.h"

#include <iconv.h>

#include <cerrno>

namespace orvanta {

namespace {

// Converts the whole input or nothing: any byte sequence the target cannot
// represent, or that is not valid in the source, fails the conversion.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input) {
  if (input.empty()) return std::string();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::string output;
  // UTF-8 needs at most 3 bytes per Windows-1251 character, and Windows-1251
  // never more bytes than the UTF-8 input, so one allocation suffices.
  output.resize(input.size() * 3 + 4);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();

  bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  // Flush any shift state; neither encoding has one, but the call is cheap.
  if (ok) ok = iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::nullopt;
  output.resize(output.size() - outLeft);
  return output;
}

}  // namespace

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  return Convert("CP1251", "UTF-8", utf8);
}

std::optional<std::string> Cp1251ToUtf8(std::string_view cp1251) {
  return Convert("UTF-8", "CP1251", cp1251);
}

}  // namespace orvanta
