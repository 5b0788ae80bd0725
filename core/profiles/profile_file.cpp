/*
 * Treats a profile as a raw memory image of the record, so the file length is the only proof of
 * its form. Reading collects the bytes in a string and copies them over the record once the length
 * matches; writing passes the record's own memory to the atomic writer.
 */
#include "profiles/profile_file.h"

#include <cstring>

#include "fileio/bounded_file.h"
#include "profiles/profile_name.h"
#include "text/user_language.h"

namespace orvanta {

bool ReadProfileFile(const std::filesystem::path& path, DeviceConfig* record, std::string* reason) {
  std::string bytes;
  const FileReadStatus status = ReadBoundedFile(path, sizeof(DeviceConfig), &bytes);
  if (!status.ok()) {
    if (reason) *reason = DescribeFileReadError(status);
    return false;
  }
  // The copy below needs one whole record: 100 bytes would leave the rest of `record` stale. On
  // each failure path `record` keeps its old contents.
  if (bytes.size() != sizeof(DeviceConfig)) {
    if (reason)
      *reason = orvanta::text::UserFormat(OV_TEXT("не файл профиля: в нём %s байт, а не %s"),
                                          std::to_string(bytes.size()).c_str(),
                                          std::to_string(sizeof(DeviceConfig)).c_str());
    return false;
  }
  std::memcpy(record, bytes.data(), bytes.size());
  return true;
}

bool ProfileExists(const std::filesystem::path& directory, std::string_view name) {
  const std::optional<std::filesystem::path> path = ProfileFilePath(directory, name);
  DeviceConfig record;
  // A refused name gives no path, so the disk is not touched.
  return path && ReadProfileFile(*path, &record);
}

WriteOutcome WriteProfileFile(const std::filesystem::path& path, const DeviceConfig& record,
                              std::error_code* error) {
  // The record holds the SIM PIN and the internet password in the clear.
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(&record), sizeof record), error,
                             platform::FileAccess::kOwnerOnly);
}

}  // namespace orvanta
