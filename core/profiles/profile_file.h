#pragma once
// A profile file: exactly the 164 bytes of the configuration record in its
// in-memory form, nothing else (no header, no version, no checksum).
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "config/devcfg.h"
#include "fileio/atomic_file.h"

namespace orvanta {

// True only for a regular file of exactly 164 bytes that could be read whole.
// Otherwise `reason` (when given) says why, in the user's terms.
bool ReadProfileFile(const std::filesystem::path& path, DeviceConfig* record, std::string* reason = nullptr);

// Whether `directory` holds a profile of exactly this name (Windows-1251) that
// the profile list would offer: a valid name and a readable profile file.
bool ProfileExists(const std::filesystem::path& directory, std::string_view name);

// Replaces the file atomically: a failure leaves the previous file intact.
// The file is its owner's alone (mode 0600): it holds the SIM PIN and the
// internet password in the clear.
WriteOutcome WriteProfileFile(const std::filesystem::path& path, const DeviceConfig& record,
                              std::error_code* error = nullptr);

}  // namespace orvanta
