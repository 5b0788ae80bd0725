#pragma once
// File names as UTF-8 text on every platform: a narrow string given to
// std::filesystem::path is read in the system's code page on Windows, so the
// program's UTF-8 names go through these two.
#include <filesystem>
#include <string>
#include <string_view>

namespace orvanta {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace orvanta
