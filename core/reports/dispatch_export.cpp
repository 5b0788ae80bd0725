/*
 * Builds the whole export in memory, then hands it to WriteExportFile. For each report kept,
 * FormatDispatchExport appends a fixed-size record and the text from DispatchText, whose length
 * the record holds. The clock is passed in, so every record of a file carries the same current
 * times.
 */
#include "reports/dispatch_export.h"

#include <time.h>

#include <bit>
#include <cstring>

#include "platform/calendar.h"
#include "reports/report_calendar.h"
#include "reports/report_text.h"
#include "text/cp1251.h"

namespace orvanta {
namespace {

static_assert(std::endian::native == std::endian::little, "records are written in memory order");

// Copies in native byte order without needing alignment; the caller keeps the field inside the
// string, as nothing is checked here.
void Put32(std::string& out, size_t at, uint32_t value) { std::memcpy(out.data() + at, &value, 4); }
void PutDouble(std::string& out, size_t at, double value) { std::memcpy(out.data() + at, &value, 8); }

}  // namespace

DispatchClock DispatchClockNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // Rounds half a second up: 10.5 s becomes 11, 10.499 s becomes 10. Both calendar times come from
  // this one value, so they describe the same moment.
  const time_t seconds = now.tv_sec + (now.tv_nsec >= 500000000 ? 1 : 0);
  tm utc{}, local{};
  platform::UtcCalendarTime(seconds, &utc);
  platform::LocalCalendarTime(seconds, &local);
  return DispatchClock{OleDate(TimeFromTm(utc)), OleDate(TimeFromTm(local))};
}

std::string DispatchText(uint32_t status) {
  static const std::string inputs = Utf8ToCp1251("(A-S) Входы:").value_or(std::string());
  static const std::string outputs = Utf8ToCp1251(" Выходы:").value_or(std::string());
  std::string text = inputs;
  // Bits 0 to 4 are the inputs and 5 to 9 the outputs, lowest first: status 0x81 gives 1 0 0 0 0
  // and 0 0 1 0 0.
  for (int bit = 0; bit < 5; ++bit) text += (status >> bit) & 1 ? " 1" : " 0";
  text += outputs;
  for (int bit = 5; bit < 10; ++bit) text += (status >> bit) & 1 ? " 1" : " 0";
  return text;
}

std::string FormatDispatchExport(std::span<const ReportPoint> reports, int controllerId, int offsetMinutes,
                                 const DispatchClock& clock) {
  // Finds the last report that will be written, since trailing ones may be dropped: with three
  // reports and the third dropped, index 1 gets the flag.
  size_t last = reports.size();
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].event != kDroppedEvent) last = i;

  std::string file;
  for (size_t i = 0; i < reports.size(); ++i) {
    const ReportPoint& r = reports[i];
    if (r.event == kDroppedEvent) continue;
    const std::string text = DispatchText(r.status);
    // Zero-filled, so the bytes no field covers, 4 to 7 and 36 to 39, are written as zeros.
    std::string record(kDispatchRecordSize, '\0');
    Put32(record, 0, uint32_t(controllerId));
    const auto reportTime = ShiftTime(r.time, offsetMinutes);
    // A time that cannot be shifted is written as 0.0, and the record is kept.
    PutDouble(record, 8, reportTime ? OleDate(*reportTime) : 0.0);
    PutDouble(record, 16, clock.utcNow);
    PutDouble(record, 24, clock.localNow);
    Put32(record, 32, uint32_t(kDispatchEntryKind) | (i == last ? kDispatchLastEntryFlag : 0));
    PutDouble(record, 40, r.longitude);
    PutDouble(record, 48, r.latitude);
    PutDouble(record, 56, double(r.course));
    PutDouble(record, 64, double(r.speed));
    Put32(record, 72, 1000);
    Put32(record, 76, uint32_t(text.size()));
    file += record;
    file += text;
  }
  return file;
}

ExportResult WriteDispatchExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                                 int controllerId, int offsetMinutes, const DispatchClock& clock,
                                 const MessageSink& messages) {
  return WriteExportFile(path, FormatDispatchExport(reports, controllerId, offsetMinutes, clock), messages);
}

}  // namespace orvanta
