/*
 * Decides which names may stand for a profile and converts them between typed UTF-8, the
 * Windows-1251 form used inside and the UTF-8 file name. Typed names and file names are both
 * converted first and then judged by ExamineProfileName, which holds the rule. Its verdict carries
 * the problem and, for some problems, the offending text, and ProfileNameReason turns it into a
 * message. ProfileFilePath goes the other way and builds a path only for a name that passes the
 * same rule.
 */
#include "profiles/profile_name.h"

#include <algorithm>

#include "platform/utf8_path.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

// Longest file name most Linux file systems hold, in bytes.
constexpr size_t kMaxFileNameBytes = 255;

// Meant for Windows-1251 bytes. In UTF-8, 0xA0 can be half of a letter, as in D0 A0 for the
// Cyrillic "Р", and trimming would break it.
bool IsSpace(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }

// One UTF-8 sequence, whole and well formed (a name read from a Linux
// directory may hold any bytes).
bool WellFormedUtf8(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  // C0 and C1 could only begin overlong forms, and leads above F4 lie beyond Unicode, so they get
  // length 0, as does a stray continuation byte.
  const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || character.size() != length) return false;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(character[i]) & 0xC0) != 0x80) return false;
  return true;
}

// The first character of UTF-8 text that has no Windows-1251 form.
std::string FirstCharacterWithoutCp1251(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // A stray continuation byte counts as one byte, so `at` moves on whatever the input holds, and
    // substr clips a sequence cut off at the end. In "Aж漢" the steps are 1 and 2 bytes; then the
    // three bytes of "漢" do not convert and are returned.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view character = utf8.substr(at, length);
    // The result ends up in a message, so broken bytes are replaced by U+FFFD, the replacement
    // character.
    if (!Utf8ToCp1251(character)) return WellFormedUtf8(character) ? std::string(character) : "\xEF\xBF\xBD";
    at += length;
  }
  return {};
}

}  // namespace

// The order of the tests decides which problem is reported when several apply: three spaces are
// kEmpty, not kTrailingDotOrSpace. The name is judged as given, so "---" with a space before it is
// not the reserved entry unless the caller trims first.
ProfileNameCheck ExamineProfileName(std::string_view name) {
  if (name == kControllerEntry) return {ProfileNameProblem::kReserved, {}};
  if (TrimProfileName(name).empty()) return {ProfileNameProblem::kEmpty, {}};
  if (name == "." || name == "..") return {ProfileNameProblem::kDotName, {}};
  // Unsigned, because Cyrillic letters are bytes above 0x7F; as signed chars they would be
  // negative and pass for control characters below 0x20.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return {ProfileNameProblem::kSeparator, std::string(1, char(c))};
    if (c < 0x20 || c == 0x7F) return {ProfileNameProblem::kControl, {}};
    if (c == '=') return {ProfileNameProblem::kEquals, {}};
  }
  const auto utf8 = Cp1251ToUtf8(name);
  if (!utf8) return {ProfileNameProblem::kNoFileName, {}};
  switch (const FileNameCheck windows = CheckWindowsFileName(*utf8); windows.fault) {
    case FileNameFault::kNone: break;
    case FileNameFault::kForbiddenCharacter: return {ProfileNameProblem::kWindowsCharacter, windows.what};
    case FileNameFault::kControlCharacter: return {ProfileNameProblem::kControl, {}};
    case FileNameFault::kTrailingDotOrSpace: return {ProfileNameProblem::kTrailingDotOrSpace, {}};
    case FileNameFault::kDeviceName: return {ProfileNameProblem::kDeviceName, windows.what};
  }
  // The limit counts UTF-8 bytes, not letters: 125 Cyrillic letters make 250 bytes, 254 with the
  // extension, and fit; 126 make 256 and are refused.
  if (utf8->size() + kProfileExtension.size() > kMaxFileNameBytes) return {ProfileNameProblem::kTooLong, {}};
  return {};
}

ProfileNameProblem CheckProfileName(std::string_view name) { return ExamineProfileName(name).problem; }

ProfileNameCheck ExamineTypedProfileName(std::string_view utf8, std::string* name) {
  const std::optional<std::string> cp1251 = Utf8ToCp1251(utf8);
  if (!cp1251) return {ProfileNameProblem::kNoFileName, FirstCharacterWithoutCp1251(utf8)};
  // Trimming follows the conversion because it works on single Windows-1251 bytes, and precedes
  // the check so that "--- " is caught as reserved.
  std::string trimmed = TrimProfileName(*cp1251);
  ProfileNameCheck check = ExamineProfileName(trimmed);
  if (check.problem == ProfileNameProblem::kNone && name) *name = std::move(trimmed);
  return check;
}

std::string TrimProfileName(std::string_view name) {
  while (!name.empty() && IsSpace(name.front())) name.remove_prefix(1);
  while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
  return std::string(name);
}

std::string ProfileNameReason(const ProfileNameCheck& check) {
  using orvanta::text::UserFormat;
  using orvanta::text::UserText;
  switch (check.problem) {
    case ProfileNameProblem::kNone:
      return {};
    case ProfileNameProblem::kReserved:
      return UserText(OV_TEXT("Имя \"---\" означает конфигурацию, считанную из контроллера."));
    case ProfileNameProblem::kEmpty:
      return UserText(OV_TEXT("Имя профиля не может быть пустым."));
    case ProfileNameProblem::kDotName:
      return UserText(OV_TEXT("Имена \".\" и \"..\" заняты файловой системой."));
    case ProfileNameProblem::kSeparator:
      return UserText(OV_TEXT("Имя профиля не может содержать символы \"/\" и \"\\\"."));
    case ProfileNameProblem::kControl:
      return UserText(OV_TEXT("Имя профиля не может содержать управляющие символы."));
    case ProfileNameProblem::kEquals:
      return UserText(OV_TEXT("Имя профиля не может содержать символ \"=\"."));
    case ProfileNameProblem::kWindowsCharacter:
      return UserFormat(OV_TEXT("Имя профиля не может содержать символ \"%s\": Windows не допускает его в именах файлов."),
                        check.what.c_str());
    case ProfileNameProblem::kTrailingDotOrSpace:
      return UserText(OV_TEXT("Имя профиля не может кончаться точкой или пробелом: Windows отбрасывает их из имени файла."));
    case ProfileNameProblem::kDeviceName:
      return UserFormat(OV_TEXT("Имя \"%s\" Windows отводит устройству: профиль с таким именем не сохранить в файл."),
                        check.what.c_str());
    case ProfileNameProblem::kNoFileName:
      // `what` is filled when UTF-8 text would not convert, and empty when a Windows-1251 byte has
      // no character.
      if (!check.what.empty())
        return UserFormat(OV_TEXT("Имя профиля не может содержать символ \"%s\": его нет в кодировке Windows-1251."),
                          check.what.c_str());
      return UserText(OV_TEXT("Имя профиля содержит символ, недопустимый в имени файла."));
    case ProfileNameProblem::kTooLong:
      return UserText(OV_TEXT("Имя профиля слишком длинное."));
  }
  return {};
}

std::string ProfileNameProblemText(const ProfileNameCheck& check) {
  if (check.problem == ProfileNameProblem::kNone) return {};
  const std::string refused = orvanta::text::UserText(OV_TEXT("Введено неверное имя!"));
  // The dialog's own text says enough of its own entry.
  if (check.problem == ProfileNameProblem::kReserved) return refused;
  return refused + "\r\n" + ProfileNameReason(check);
}

std::optional<std::filesystem::path> ProfileFilePath(const std::filesystem::path& directory, std::string_view name) {
  if (CheckProfileName(name) != ProfileNameProblem::kNone) return std::nullopt;
  // The conversion can be dereferenced: the rule has just refused any name for which it yields
  // nothing.
  return directory / PathFromUtf8(*Cp1251ToUtf8(name) + std::string(kProfileExtension));
}

bool HasProfileExtension(std::string_view fileName) {
  return fileName.size() >= kProfileExtension.size() &&
         fileName.substr(fileName.size() - kProfileExtension.size()) == kProfileExtension;
}

ProfileNameCheck ExamineProfileFileName(std::string_view fileName, std::string* name) {
  // Cuts off the extension's length without looking at the bytes, so the caller must have asked
  // HasProfileExtension before.
  const std::string_view stem = fileName.substr(0, fileName.size() - std::min(fileName.size(), kProfileExtension.size()));
  const std::optional<std::string> cp1251 = Utf8ToCp1251(stem);
  if (!cp1251) return {ProfileNameProblem::kNoFileName, FirstCharacterWithoutCp1251(stem)};
  // Not trimmed, unlike a typed name: " a.ovp" keeps its leading space, so ProfileFilePath leads
  // back to the same file.
  ProfileNameCheck check = ExamineProfileName(*cp1251);
  if (check.problem == ProfileNameProblem::kNone && name) *name = *cp1251;
  return check;
}

std::optional<std::string> ProfileNameOfFile(std::string_view fileName) {
  std::string name;
  if (!HasProfileExtension(fileName) || ExamineProfileFileName(fileName, &name).problem != ProfileNameProblem::kNone)
    return std::nullopt;
  return name;
}

std::optional<std::string> ProfileNameFromUtf8(std::string_view utf8) { return Utf8ToCp1251(utf8); }

std::string ProfileNameToUtf8(std::string_view name) {
  if (auto utf8 = Cp1251ToUtf8(name)) return *utf8;
  // 0x98 is the one byte Windows-1251 leaves unassigned, so only that byte is replaced before the
  // second conversion.
  std::string cleaned(name);
  for (char& c : cleaned)
    if (static_cast<unsigned char>(c) == 0x98) c = '?';
  return Cp1251ToUtf8(cleaned).value_or(std::string());
}

}  // namespace orvanta
