#include "reports/text_export.h"

#include <cstdio>

#include "reports/report_text.h"
#include "text/cp1251.h"

namespace orvanta {
namespace {

struct HeaderCell {
  const char* title;
  int blanksBefore;
  int blanksAfter;
};

constexpr HeaderCell kHeaderCells[] = {
    {"Время", 10, 9},       {"Событие", 4, 5},        {"Широта", 7, 6},       {"Долгота", 7, 5},
    {"Курс", 1, 1},         {"Высота", 1, 1},         {"Скорость", 1, 1},     {"IN1...IN5", 1, 1},
    {"AN1", 1, 1},          {"AN2", 1, 1},            {"AN3", 1, 1},          {"Счетчик IN1", 1, 1},
    {"OUT1...OUT5", 1, 1},  {"SIM", 1, 1},            {"GPS антенна", 1, 1},  {"Внешнее питание", 1, 1},
    {"Зажигание", 1, 1},    {"Регистрация GSM", 1, 1}, {"Аккумулятор", 1, 1}, {"Движение", 1, 1},
};

// Texts of the program itself always have a Windows-1251 form.
std::string ToCp1251(const std::string& utf8) { return Utf8ToCp1251(utf8).value_or(std::string()); }

}  // namespace

std::string TextExportHeader() {
  std::string header;
  for (const HeaderCell& cell : kHeaderCells) {
    if (!header.empty()) header += '|';
    header.append(size_t(cell.blanksBefore), ' ').append(cell.title).append(size_t(cell.blanksAfter), ' ');
  }
  return header;
}

std::string FormatTextExportLine(const OVDRV_Point_t& r, int offsetMinutes) {
  const uint32_t s = r.status;
  char line[1024];
  const int length = std::snprintf(
      line, sizeof line,
      "%s | %14s | %s  | %s  |  %3i |   %3i  |    %3i   |   %5s   | %3i | %3i | %3i |     %3i     |    %5s    |  %i "
      " |     %3s     |        %i        |  %6s   |        %i        |     %s   |   %i\r\n",
      FormatReportTime(r.time, s & OVDRV_STATUS_TIME_VALID, offsetMinutes).c_str(),
      std::string(EventName(r.event)).c_str(), FormatCoordinate(r.latitude, s).c_str(),
      FormatCoordinate(r.longitude, s).c_str(), int(r.course), int(r.altitude), int(r.speed), InputsText(s).c_str(),
      int(r.an1), int(r.an2), int(r.an3), int(r.counter1), OutputsText(s).c_str(),
      StatusBit(s, OVDRV_STATUS_SIM_FAULT), std::string(AntennaText(s, TextEncoding::kCp1251)).c_str(),
      StatusBit(s, OVDRV_STATUS_EXT_POWER), std::string(IgnitionText(s, TextEncoding::kCp1251)).c_str(),
      StatusBit(s, OVDRV_STATUS_GSM_REGISTERED), std::string(BatteryText(s)).c_str(),
      StatusBit(s, OVDRV_STATUS_MOVING));
  // Coordinates of absurd magnitude make the line long; the buffer holds any
  // real one, and a cut line still ends the way every line does.
  if (length < 0) return "\r\n";
  if (size_t(length) >= sizeof line) return std::string(line, sizeof line - 3) + "\r\n";
  return std::string(line, size_t(length));
}

std::string FormatTextExport(std::span<const OVDRV_Point_t> reports, int controllerId, int offsetMinutes,
                             const OVDRV_Time_t& created) {
  char title[160];
  std::snprintf(title, sizeof title, "Отчеты из контроллера %i.\r\nСоздан %02d.%02d.%04d %02d:%02d:%02d.\r\n",
                controllerId, created.day, created.month, created.year, created.hour, created.minute,
                created.second);
  std::string text = ToCp1251(title);
  text += ToCp1251(TextExportHeader());
  text += "\r\n";
  text.append(259, '-');
  text += "\r\n";
  for (const OVDRV_Point_t& report : reports)
    if (report.event != kDroppedEvent) text += FormatTextExportLine(report, offsetMinutes);
  return text;
}

ExportResult WriteTextExport(const std::filesystem::path& path, std::span<const OVDRV_Point_t> reports,
                             int controllerId, int offsetMinutes, const OVDRV_Time_t& created,
                             const MessageSink& messages) {
  return WriteExportFile(path, FormatTextExport(reports, controllerId, offsetMinutes, created), messages);
}

}  // namespace orvanta
