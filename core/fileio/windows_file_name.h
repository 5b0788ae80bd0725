#pragma once
// Which names Windows can hold as file names. A name made from user text is
// checked against it: Windows refuses some characters, drops a trailing dot
// or space ("a." is saved as "a"), and takes some names for devices
// ("CON.txt" is the console: what is written there is lost).
#include <filesystem>
#include <string>
#include <string_view>

namespace orvanta {

enum class FileNameFault {
  kNone,
  kForbiddenCharacter,  // < > : " / \ | ? *
  kControlCharacter,    // the characters below the space
  kTrailingDotOrSpace,  // Windows drops them
  kDeviceName,          // CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, also with an extension, in any case
};

struct FileNameCheck {
  FileNameFault fault = FileNameFault::kNone;
  // The character that is refused, or the device name as the name writes it
  // ("con" of "con.txt"); UTF-8.
  std::string what;

  bool ok() const { return fault == FileNameFault::kNone; }
};

// Whether Windows can hold `name` (one path component, UTF-8) as a file name.
FileNameCheck CheckWindowsFileName(std::string_view name);

// Whether Windows takes a file of this name for a device: "CON", "NUL",
// "COM1", "LPT3", "CONIN$", ... before the first dot, without the spaces
// before that dot, in any case.
bool IsWindowsDeviceName(std::string_view name);

// The check of the name of a file the user chose to write: on Windows that of
// CheckWindowsFileName, elsewhere none (those file systems hold such names).
FileNameCheck CheckNameOfFileToWrite(const std::filesystem::path& path);

// Why the file `path` cannot be written under its name, in the user's terms
// (UTF-8, the user's language); empty when the check passed.
std::string FileNameFaultText(const std::filesystem::path& path, const FileNameCheck& check);

}  // namespace orvanta
