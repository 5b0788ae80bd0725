#pragma once
// The dispatch software's report file: per report an 80-byte little-endian
// record followed by a Windows-1251 text of the inputs and outputs.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "fileio/user_message.h"
#include "link/codec/report_point.h"
#include "reports/export_file.h"

namespace orvanta {

inline constexpr size_t kDispatchRecordSize = 80;
inline constexpr int32_t kDispatchEntryKind = 12;
inline constexpr uint32_t kDispatchLastEntryFlag = 0x80000000u;

// The two current times every record carries, as OLE dates.
struct DispatchClock {
  double utcNow = 0;
  double localNow = 0;
};
// The clock of this moment (milliseconds rounded to whole seconds).
DispatchClock DispatchClockNow();

// "(A-S) Входы: 1 0 0 0 0 Выходы: 0 0 1 0 0" in Windows-1251.
std::string DispatchText(uint32_t status);

// The whole file. The report time is the stored time plus `offsetMinutes`.
// Reports of event 30 are skipped; the last record written carries the kind
// 12 with bit 31 set. No reports: an empty file.
std::string FormatDispatchExport(std::span<const ReportPoint> reports, int controllerId, int offsetMinutes,
                                 const DispatchClock& clock);

ExportResult WriteDispatchExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                                 int controllerId, int offsetMinutes, const DispatchClock& clock,
                                 const MessageSink& messages = {});

}  // namespace orvanta
