#pragma once
// One way to read every file a user names or the data directory holds:
// opened without blocking (a FIFO or a device cannot hold the program up),
// regular files only, never more than a bound that fits the file's format
// (so /dev/zero or a huge file cannot exhaust memory or time).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orvanta {

enum class FileReadError {
  kNone,
  kMissing,       // no such file
  kAccessDenied,  // the user may not read it
  kNotRegular,    // a directory, FIFO, socket or device
  kTooLarge,      // more bytes than the format's bound
  kReadFailed,    // opening or reading failed otherwise
};

struct FileReadStatus {
  FileReadError error = FileReadError::kNone;
  uint64_t limit = 0;   // the bound that applied
  int systemError = 0;  // errno of a failed open or read
  bool ok() const { return error == FileReadError::kNone; }
};

// Reads the file piece by piece into `onChunk`, which returns false to stop
// early (that is no error). A file larger than `maxBytes` is refused before
// anything is handed on; one that grows past it while being read stops there
// with kTooLarge.
FileReadStatus ReadBoundedFile(const std::filesystem::path& path, uint64_t maxBytes,
                               const std::function<bool(std::string_view chunk)>& onChunk);

// The whole file; `content` is left unchanged unless the read succeeds.
FileReadStatus ReadBoundedFile(const std::filesystem::path& path, uint64_t maxBytes, std::string* content);

// Why the file could not be read, in the user's terms (UTF-8, Russian as the
// program's other texts); empty for success.
std::string DescribeFileReadError(const FileReadStatus& status);

}  // namespace orvanta
