#pragma once
// A ZIP archive made in memory with libzip: named files in, the archive's
// bytes out, so that the caller writes it like any other file (atomically,
// with the permissions it chooses).
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {

struct ArchiveFile {
  std::string name;     // path inside the archive, UTF-8, "/" between folders
  std::string content;  // the file's bytes
};

// The archive of `files` (compressed, each dated `modified`), or nothing
// with `error` (libzip's message) when libzip fails.
std::optional<std::string> MakeZipArchive(const std::vector<ArchiveFile>& files, std::time_t modified,
                                          std::string* error = nullptr);

}  // namespace orvanta
