// Windows-1251 <-> UTF-8 through the system's code-page functions, with the
// same all-or-nothing rule as elsewhere: a character without a Windows-1251
// form, invalid UTF-8, or the byte 0x98 that Windows-1251 leaves undefined
// fail the whole conversion.
#include <windows.h>

#include "text/cp1251.h"

namespace orvanta {

namespace {

constexpr UINT kCp1251 = 1251;
constexpr char kUndefined = '\x98';

std::optional<std::wstring> Widen(UINT codePage, DWORD flags, std::string_view text) {
  const int n = MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(size_t(n), L'\0');
  if (MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), wide.data(), n) != n) return std::nullopt;
  return wide;
}

}  // namespace

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  const auto wide = Widen(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
  if (!wide) return std::nullopt;
  // No best-fit replacements ("ä" must not become "a"): a character without
  // its own byte makes the system use the default character, which is a failure.
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCp1251, WC_NO_BEST_FIT_CHARS, wide->data(), int(wide->size()), nullptr, 0,
                                    nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(kCp1251, WC_NO_BEST_FIT_CHARS, wide->data(), int(wide->size()), out.data(), n, nullptr,
                      &usedDefault);
  if (usedDefault || out.find(kUndefined) != std::string::npos) return std::nullopt;
  return out;
}

std::optional<std::string> Cp1251ToUtf8(std::string_view cp1251) {
  if (cp1251.empty()) return std::string();
  if (cp1251.find(kUndefined) != std::string_view::npos) return std::nullopt;
  const auto wide = Widen(kCp1251, MB_ERR_INVALID_CHARS, cp1251);
  if (!wide) return std::nullopt;
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide->data(), int(wide->size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide->data(), int(wide->size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace orvanta
