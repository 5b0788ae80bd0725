#include "calibration/calibrate_ini.h"

#include <cstdio>

#include "fileio/number_text.h"

namespace orvanta {

bool CalibrationReader::Feed(std::string_view chunk) {
  return lines_.Feed(chunk, [this](std::string_view line) { return Line(line); });
}

bool CalibrationReader::Line(std::string_view line) {
  ++lineNumber_;
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
    if (tables_.size() >= kMaxCalibrationTables) {
      status_.tooManyTables = true;
      return false;
    }
    // Only the positions are read: the ID in characters 8 to 11 and the sensor
    // digit at 13; the "KMRobj=" prefix and the "-" are not checked.
    CalibrationTable table;
    table.deviceId = line.size() > 8 ? LeadingInt(line.substr(8, 4)) : 0;
    table.sensor = line.size() > 13 ? LeadingInt(line.substr(13, 1)) : 0;
    tables_.push_back(table);
    return true;
  }
  if (tables_.empty()) return true;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    // A blank or foreign line between points or tables is passed over: ending
    // the reading here would lose every table behind it at the next save.
    if (status_.skippedLines++ == 0) status_.firstSkippedLine = lineNumber_;
    return true;
  }
  const int reading = LeadingInt(line.substr(0, equals));
  if (reading < 0 || reading >= kTraceReadings) return true;
  CalibrationTable& table = tables_.back();
  table.values[reading] = LeadingDouble(line.substr(equals + 1));
  table.defined[reading] = 1;
  return true;
}

std::vector<CalibrationTable> CalibrationReader::Finish() {
  if (status_.complete())
    for (CalibrationTable& table : tables_) table.Complete();
  return std::move(tables_);
}

std::vector<CalibrationTable> ParseCalibration(std::string_view content, CalibrationReadStatus* status) {
  CalibrationReader reader;
  reader.Feed(content);
  if (status) *status = reader.Status();
  return reader.Finish();
}

std::string FormatLitres(double litres) { return FixedDecimal(litres, 1); }

std::string FormatCalibration(const std::vector<CalibrationTable>& tables) {
  std::string text;
  char line[64];
  for (const CalibrationTable& table : tables) {
    std::snprintf(line, sizeof line, "[KMRobj=%04i-%i]\r\n", table.deviceId, table.sensor);
    text += line;
    for (int reading = 0; reading < kTraceReadings; ++reading) {
      if (!table.defined[reading]) continue;
      std::snprintf(line, sizeof line, "%04i=", reading);
      text.append(line).append(FormatLitres(table.values[reading])).append("\r\n");
    }
  }
  return text;
}

}  // namespace orvanta
