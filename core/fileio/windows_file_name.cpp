#include "fileio/windows_file_name.h"

#include <cctype>

#include "platform/utf8_path.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

constexpr std::string_view kForbidden = "<>:\"/\\|?*";

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The device part of a name: the text before the first dot, without the
// spaces before that dot.
std::string_view DevicePart(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  return base;
}

}  // namespace

bool IsWindowsDeviceName(std::string_view name) {
  const std::string_view base = DevicePart(name);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (SameLetters(base, device)) return true;
  return base.size() == 4 && (SameLetters(base.substr(0, 3), "COM") || SameLetters(base.substr(0, 3), "LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

FileNameCheck CheckWindowsFileName(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return {FileNameFault::kControlCharacter, {}};
    if (kForbidden.find(c) != std::string_view::npos) return {FileNameFault::kForbiddenCharacter, std::string(1, c)};
  }
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return {FileNameFault::kTrailingDotOrSpace, {}};
  if (IsWindowsDeviceName(name)) return {FileNameFault::kDeviceName, std::string(DevicePart(name))};
  return {};
}

FileNameCheck CheckNameOfFileToWrite(const std::filesystem::path& path) {
#ifdef _WIN32
  return CheckWindowsFileName(PathToUtf8(path.filename()));
#else
  (void)path;
  return {};
#endif
}

std::string FileNameFaultText(const std::filesystem::path& path, const FileNameCheck& check) {
  using text::UserFormat;
  const std::string name = PathToUtf8(path.filename());
  switch (check.fault) {
    case FileNameFault::kNone: return {};
    case FileNameFault::kForbiddenCharacter:
      return UserFormat(OV_TEXT("В имени файла \"%s\" есть символ \"%s\", недопустимый в Windows."), name.c_str(),
                        check.what.c_str());
    case FileNameFault::kControlCharacter:
      return UserFormat(OV_TEXT("В имени файла \"%s\" есть управляющий символ."), name.c_str());
    case FileNameFault::kTrailingDotOrSpace:
      return UserFormat(OV_TEXT("Имя файла \"%s\" кончается точкой или пробелом: Windows их отбрасывает."),
                        name.c_str());
    case FileNameFault::kDeviceName:
      return UserFormat(OV_TEXT("Имя файла \"%s\" Windows отводит устройству %s: записанное туда пропадёт."),
                        name.c_str(), check.what.c_str());
  }
  return {};
}

}  // namespace orvanta
