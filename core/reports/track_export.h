#pragma once
// Track exports for other software (mapping and track tools), beyond the
// controller's own formats:
// - CSV: UTF-8, one header row, one row per report with every field; time in
//   ISO 8601 UTC ("iso_time"), degrees as decimal numbers, speed in km/h.
// - GPX 1.1: one track of one segment; each point has its time, elevation,
//   event name (desc) and fix; course (degrees) and speed (m/s, as GPX tools
//   expect) go in extensions, since GPX 1.1 has no element for them.
// Reports of event 30 are never exported.
#include <filesystem>
#include <span>
#include <string>

#include "fileio/user_message.h"
#include "link/codec/report_point.h"
#include "reports/export_file.h"

namespace orvanta {

inline constexpr const char* kGpxExtensionNamespace = "urn:orvanta-setup:gpx-extensions:1";

// "2025-12-31T23:30:00Z"; empty for a stored time that is no calendar time.
std::string IsoUtcTime(const ControllerTime& time);

std::string FormatCsvExport(std::span<const ReportPoint> reports);
// Reports whose coordinates lie outside the earth's ranges cannot be placed
// and are left out of the track.
std::string FormatGpxExport(std::span<const ReportPoint> reports, int controllerId);

ExportResult WriteCsvExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                            const MessageSink& messages = {});
ExportResult WriteGpxExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                            int controllerId, const MessageSink& messages = {});

}  // namespace orvanta
