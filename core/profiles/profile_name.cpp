#include "profiles/profile_name.h"

#include <cctype>

#include "platform/utf8_path.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

// Longest file name most Linux file systems hold, in bytes.
constexpr size_t kMaxFileNameBytes = 255;

#ifdef _WIN32
constexpr std::string_view kFileSystemRefuses = "<>:\"|?*";
constexpr bool kDeviceNamesRefused = true;
#else
constexpr std::string_view kFileSystemRefuses = "";
constexpr bool kDeviceNamesRefused = false;
#endif

bool IsSpace(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool IsWindowsDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (SameLetters(base, device)) return true;
  return base.size() == 4 && (SameLetters(base.substr(0, 3), "COM") || SameLetters(base.substr(0, 3), "LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

ProfileNameProblem CheckProfileName(std::string_view name) {
  if (name == kControllerEntry) return ProfileNameProblem::kReserved;
  if (TrimProfileName(name).empty()) return ProfileNameProblem::kEmpty;
  if (name == "." || name == "..") return ProfileNameProblem::kDotName;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return ProfileNameProblem::kSeparator;
    if (c < 0x20 || c == 0x7F) return ProfileNameProblem::kControl;
    if (c == '=') return ProfileNameProblem::kEquals;
    if (kFileSystemRefuses.find(char(c)) != std::string_view::npos) return ProfileNameProblem::kNoFileName;
  }
  if (kDeviceNamesRefused && IsWindowsDeviceName(name)) return ProfileNameProblem::kNoFileName;
  const auto utf8 = Cp1251ToUtf8(name);
  if (!utf8) return ProfileNameProblem::kNoFileName;
  if (utf8->size() + kProfileExtension.size() > kMaxFileNameBytes) return ProfileNameProblem::kTooLong;
  return ProfileNameProblem::kNone;
}

std::string TrimProfileName(std::string_view name) {
  while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
  return std::string(name);
}

std::string ProfileNameProblemText(ProfileNameProblem problem) {
  using orvanta::text::UserText;
  const std::string refused = UserText(OV_TEXT("Введено неверное имя!"));
  switch (problem) {
    case ProfileNameProblem::kNone:
      return {};
    case ProfileNameProblem::kReserved:
      return refused;
    case ProfileNameProblem::kEmpty:
      return refused + "\r\n" + UserText(OV_TEXT("Имя профиля не может быть пустым."));
    case ProfileNameProblem::kDotName:
      return refused + "\r\n" + UserText(OV_TEXT("Имена \".\" и \"..\" заняты файловой системой."));
    case ProfileNameProblem::kSeparator:
      return refused + "\r\n" + UserText(OV_TEXT("Имя профиля не может содержать символы \"/\" и \"\\\"."));
    case ProfileNameProblem::kControl:
      return refused + "\r\n" + UserText(OV_TEXT("Имя профиля не может содержать управляющие символы."));
    case ProfileNameProblem::kEquals:
      return refused + "\r\n" + UserText(OV_TEXT("Имя профиля не может содержать символ \"=\"."));
    case ProfileNameProblem::kNoFileName:
      return refused + "\r\n" + UserText(OV_TEXT("Имя профиля содержит символ, недопустимый в имени файла."));
    case ProfileNameProblem::kTooLong:
      return refused + "\r\n" + UserText(OV_TEXT("Имя профиля слишком длинное."));
  }
  return refused;
}

std::optional<std::filesystem::path> ProfileFilePath(const std::filesystem::path& directory, std::string_view name) {
  if (CheckProfileName(name) != ProfileNameProblem::kNone) return std::nullopt;
  return directory / PathFromUtf8(*Cp1251ToUtf8(name) + std::string(kProfileExtension));
}

std::optional<std::string> ProfileNameOfFile(std::string_view fileName) {
  if (fileName.size() <= kProfileExtension.size() ||
      fileName.substr(fileName.size() - kProfileExtension.size()) != kProfileExtension)
    return std::nullopt;
  auto name = Utf8ToCp1251(fileName.substr(0, fileName.size() - kProfileExtension.size()));
  if (!name || CheckProfileName(*name) != ProfileNameProblem::kNone) return std::nullopt;
  return name;
}

std::optional<std::string> ProfileNameFromUtf8(std::string_view utf8) { return Utf8ToCp1251(utf8); }

std::string ProfileNameToUtf8(std::string_view name) {
  if (auto utf8 = Cp1251ToUtf8(name)) return *utf8;
  std::string cleaned(name);
  for (char& c : cleaned)
    if (static_cast<unsigned char>(c) == 0x98) c = '?';
  return Cp1251ToUtf8(cleaned).value_or(std::string());
}

}  // namespace orvanta
