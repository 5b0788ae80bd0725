#pragma once
// Profile names come from the user and become file names in the data
// directory. Names are Windows-1251 text inside the program; on disk the file
// name is the UTF-8 form of the name plus ".ovp".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

inline constexpr std::string_view kProfileExtension = ".ovp";
// The selector's entry for the configuration read from the controller.
inline constexpr std::string_view kControllerEntry = "---";

enum class ProfileNameProblem {
  kNone,
  kReserved,       // "---"
  kEmpty,          // nothing, or nothing but spaces
  kDotName,        // "." or ".."
  kSeparator,      // "/" or "\"
  kControl,        // NUL, CR, LF or another control character
  kEquals,         // "=" (would be read back as a key of the settings file)
  kNoFileName,     // a byte without a character (0x98), or a character the file system refuses
  kTooLong,        // the file name would exceed the file system's limit
};

// A name of nothing but spaces is empty: it would be saved as "   .ovp" and
// shown as a blank entry.
ProfileNameProblem CheckProfileName(std::string_view name);

// A name as the user typed it (Windows-1251) without the spaces around it,
// ordinary and no-break (0xA0): what every place that makes a name keeps.
std::string TrimProfileName(std::string_view name);

// Whether Windows takes a file of this name for a device ("CON", "NUL",
// "COM1", "LPT3", ... before the first dot, in any case): writing the profile
// "COM1" would send its bytes to the serial port. Refused as kNoFileName there.
bool IsWindowsDeviceName(std::string_view name);

// What the name dialog shows (warning icon) when it refuses a name; UTF-8.
// "---" gets the dialog's own text "Введено неверное имя!", the other
// problems that text followed by the reason.
std::string ProfileNameProblemText(ProfileNameProblem problem);

// "<directory>/<name>.ovp"; empty for a name that CheckProfileName refuses,
// so no name can ever lead outside the directory.
std::optional<std::filesystem::path> ProfileFilePath(const std::filesystem::path& directory, std::string_view name);

// The profile name of a directory entry: the Windows-1251 form of the text
// before ".ovp" (lower case only); empty when the entry is no profile name.
std::optional<std::string> ProfileNameOfFile(std::string_view fileName);

// A name typed as UTF-8 (the windows, the command line) in Windows-1251;
// empty when a character has no Windows-1251 form.
std::optional<std::string> ProfileNameFromUtf8(std::string_view utf8);
// The name for display; bytes without a character show as "?".
std::string ProfileNameToUtf8(std::string_view name);

}  // namespace orvanta
