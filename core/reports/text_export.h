#pragma once
// The text table export: title lines, a 259-character header with its rule
// line, and one line per report; Windows-1251, CR LF.
#include <filesystem>
#include <span>
#include <string>

#include "fileio/user_message.h"
#include "link/codec/report_point.h"
#include "reports/export_file.h"

namespace orvanta {

// The header line (UTF-8, 259 characters) built from its twenty cells.
std::string TextExportHeader();

// One report's line in Windows-1251, with its CR LF.
std::string FormatTextExportLine(const ReportPoint& report, int offsetMinutes);

// The whole file in Windows-1251. `created` is the local time the export is
// made, shown after "Создан". Reports of event 30 are skipped.
std::string FormatTextExport(std::span<const ReportPoint> reports, int controllerId, int offsetMinutes,
                             const ControllerTime& created);

ExportResult WriteTextExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                             int controllerId, int offsetMinutes, const ControllerTime& created,
                             const MessageSink& messages = {});

}  // namespace orvanta
