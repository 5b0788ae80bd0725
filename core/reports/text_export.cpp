/*
 * Lays reports out as a fixed-width table in one string and hands it to WriteExportFile.
 * FormatTextExport joins the title, the header, a rule and the report lines in that order; the
 * header and the report lines get their widths from two separate places, the blanks table and the
 * printf format, which have to be changed together. Title and header are built as UTF-8 and then
 * converted, while the report lines are joined as they are.
 */
#include "reports/text_export.h"

#include <cstdio>
#include <iterator>

#include "reports/report_columns.h"
#include "reports/report_text.h"
#include "text/cp1251.h"

namespace orvanta {
namespace {

// The blanks around each column's title in the header line; the first four
// columns are padded to the width of their values.
struct HeaderCell {
  int blanksBefore;
  int blanksAfter;
};

constexpr HeaderCell kHeaderCells[] = {
    {10, 9}, {4, 5}, {7, 6}, {7, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1},
    {1, 1},  {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1},
};
// A column added to the report list without its pair of blanks stops the build here instead of
// reading past the table.
static_assert(std::size(kHeaderCells) == kReportColumnCount);

// Texts of the program itself always have a Windows-1251 form.
std::string ToCp1251(const std::string& utf8) { return Utf8ToCp1251(utf8).value_or(std::string()); }

}  // namespace

std::string TextExportHeader() {
  std::string header;
  for (int column = 0; column < kReportColumnCount; ++column) {
    const HeaderCell& cell = kHeaderCells[column];
    // The first cell begins with ten blanks, so the header is empty only before column 0 and no
    // bar leads the line.
    if (!header.empty()) header += '|';
    header.append(size_t(cell.blanksBefore), ' ')
        .append(ReportColumnFileTitle(column))
        .append(size_t(cell.blanksAfter), ' ');
  }
  return header;
}

std::string FormatTextExportLine(const ReportPoint& r, int offsetMinutes) {
  const uint32_t s = r.status;
  char line[1024];
  // The widths count bytes, so antenna and ignition are requested in Windows-1251: "КЗ" is two
  // bytes there and %3s adds one blank, whereas its four UTF-8 bytes would get none. The temporary
  // strings behind the c_str() pointers live until the whole call has ended.
  const int length = std::snprintf(
      line, sizeof line,
      "%s | %14s | %s  | %s  |  %3i |   %3i  |    %3i   |   %5s   | %3i | %3i | %3i |     %3i     |    %5s    |  %i "
      " |     %3s     |        %i        |  %6s   |        %i        |     %s   |   %i\r\n",
      FormatReportTime(r.time, s & kStatusTimeValid, offsetMinutes).c_str(),
      std::string(EventName(r.event)).c_str(), FormatCoordinate(r.latitude, s).c_str(),
      FormatCoordinate(r.longitude, s).c_str(), int(r.course), int(r.altitude), int(r.speed), InputsText(s).c_str(),
      int(r.an1), int(r.an2), int(r.an3), int(r.counter1), OutputsText(s).c_str(),
      StatusBit(s, kStatusSimFault), std::string(AntennaText(s, TextEncoding::kCp1251)).c_str(),
      StatusBit(s, kStatusExtPower), std::string(IgnitionText(s, TextEncoding::kCp1251)).c_str(),
      StatusBit(s, kStatusGsmRegistered), std::string(BatteryText(s)).c_str(),
      StatusBit(s, kStatusMoving));
  // Coordinates of absurd magnitude make the line long; the buffer holds any
  // real one, and a cut line still ends the way every line does.
  if (length < 0) return "\r\n";
  // snprintf returns the length it needed, not what it wrote. Keeping 1021 characters and adding
  // CR LF gives 1023, the longest an uncut line can be.
  if (size_t(length) >= sizeof line) return std::string(line, sizeof line - 3) + "\r\n";
  return std::string(line, size_t(length));
}

std::string FormatTextExport(std::span<const ReportPoint> reports, int controllerId, int offsetMinutes,
                             const ControllerTime& created) {
  char title[160];
  std::snprintf(title, sizeof title, "Отчеты из контроллера %i.\r\nСоздан %02d.%02d.%04d %02d:%02d:%02d.\r\n",
                controllerId, created.day, created.month, created.year, created.hour, created.minute,
                created.second);
  std::string text = ToCp1251(title);
  text += ToCp1251(TextExportHeader());
  text += "\r\n";
  // The rule's length is a plain number, not taken from the header: a changed title or blank count
  // needs a change here too.
  text.append(259, '-');
  text += "\r\n";
  // The dropped event is filtered here; FormatTextExportLine formats whatever it is given.
  for (const ReportPoint& report : reports)
    if (report.event != kDroppedEvent) text += FormatTextExportLine(report, offsetMinutes);
  return text;
}

ExportResult WriteTextExport(const std::filesystem::path& path, std::span<const ReportPoint> reports,
                             int controllerId, int offsetMinutes, const ControllerTime& created,
                             const MessageSink& messages) {
  return WriteExportFile(path, FormatTextExport(reports, controllerId, offsetMinutes, created), messages);
}

}  // namespace orvanta
