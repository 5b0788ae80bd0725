#pragma once
// Default names and save-dialog filters of the two report exports.
#include <filesystem>
#include <string>

#include "link/controller_time.h"

namespace orvanta {

// "<directory>/Reports-YYYYMMDD-<ID in upper-case hex>.txt" for the local date.
std::filesystem::path TextExportFileName(const std::filesystem::path& directory, const ControllerTime& localNow,
                                         int controllerId);
// "<directory>/DDHHMMSS.<ID, at least three digits>" for the local time.
std::filesystem::path DispatchExportFileName(const std::filesystem::path& directory, const ControllerTime& localNow,
                                             int controllerId);

// Save-dialog filters (UTF-8), "description|pattern|...||".
std::string TextExportFilter();
std::string DispatchExportFilter(int controllerId);

}  // namespace orvanta
