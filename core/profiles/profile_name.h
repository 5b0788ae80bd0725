#pragma once
// Profile names come from the user and become file names in the data
// directory. Names are Windows-1251 text inside the program; on disk the file
// name is the UTF-8 form of the name plus ".ovp".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/windows_file_name.h"

namespace orvanta {

inline constexpr std::string_view kProfileExtension = ".ovp";
// The selector's entry for the configuration read from the controller.
inline constexpr std::string_view kControllerEntry = "---";

enum class ProfileNameProblem {
  kNone,
  kReserved,           // "---"
  kEmpty,              // nothing, or nothing but spaces
  kDotName,            // "." or ".."
  kSeparator,          // "/" or "\"
  kControl,            // NUL, CR, LF or another control character
  kEquals,             // "=" (would be read back as a key of the settings file)
  kWindowsCharacter,   // < > : " | ? *, which Windows refuses in file names
  kTrailingDotOrSpace, // Windows drops them from a file name
  kDeviceName,         // CON, NUL, COM1, LPT1, ... (also "CON.txt"), which Windows takes for a device
  kNoFileName,         // a byte without a character (0x98), or a character without a Windows-1251 form
  kTooLong,            // the file name would exceed the file system's limit
};

struct ProfileNameCheck {
  ProfileNameProblem problem = ProfileNameProblem::kNone;
  // The character refused, or the device name (UTF-8), for the message.
  std::string what;
};

// The rule of profile names. Profiles move between PCs, so a name Windows
// cannot hold as a file name is refused on every system. A name of nothing
// but spaces is empty: it would be saved as "   .ovp" and shown as a blank
// entry.
ProfileNameCheck ExamineProfileName(std::string_view name);
// The problem of ExamineProfileName alone.
ProfileNameProblem CheckProfileName(std::string_view name);

// A name as the user typed it (UTF-8: the windows, the command line), without
// the spaces around it: its Windows-1251 form in `name` when the rule takes
// it; a character without a Windows-1251 form is named as kNoFileName.
ProfileNameCheck ExamineTypedProfileName(std::string_view utf8, std::string* name);

// A name as the user typed it (Windows-1251) without the spaces around it,
// ordinary and no-break (0xA0): what every place that makes a name keeps.
std::string TrimProfileName(std::string_view name);

// Why the rule refuses a name, naming the character or the device name
// (UTF-8, the user's language); empty for kNone.
std::string ProfileNameReason(const ProfileNameCheck& check);

// What the name dialog shows (warning icon) when it refuses a name; UTF-8.
// "---" gets the dialog's own text "Введено неверное имя!", the other
// problems that text followed by the reason.
std::string ProfileNameProblemText(const ProfileNameCheck& check);

// "<directory>/<name>.ovp"; empty for a name that CheckProfileName refuses,
// so no name can ever lead outside the directory.
std::optional<std::filesystem::path> ProfileFilePath(const std::filesystem::path& directory, std::string_view name);

// The profile name of a directory entry: the Windows-1251 form of the text
// before ".ovp" (lower case only); empty when the entry is no profile name.
std::optional<std::string> ProfileNameOfFile(std::string_view fileName);

// Whether a directory entry is meant as a profile file: "<name>.ovp".
bool HasProfileExtension(std::string_view fileName);
// The rule's check of the name of a profile file "<name>.ovp" (UTF-8), and
// the name (Windows-1251) in `name` when the rule takes it.
ProfileNameCheck ExamineProfileFileName(std::string_view fileName, std::string* name);

// A name typed as UTF-8 (the windows, the command line) in Windows-1251;
// empty when a character has no Windows-1251 form.
std::optional<std::string> ProfileNameFromUtf8(std::string_view utf8);
// The name for display; bytes without a character show as "?".
std::string ProfileNameToUtf8(std::string_view name);

}  // namespace orvanta
