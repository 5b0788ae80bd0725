/*
 * Turns a calibration table into CSV text and back. Writing lists just the entered points, so
 * computed litres are not exported. Parsing cuts the text into lines, trims them, checks both
 * halves and collects the points; the first faulty line ends it with a translated message carrying
 * the line number. The file reader hands its text to the parser only after the bounded read has
 * succeeded.
 */
#include "calibration/calibration_csv.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include "text/user_language.h"

namespace orvanta {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool WholeReading(std::string_view text, int* reading) {
  // The length limit also refuses padded forms such as "0012". A minus sign does parse, so "-5" is
  // turned away by the range check below, and "+5" by from_chars, which knows no plus.
  if (text.empty() || text.size() > 3) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *reading);
  return ec == std::errc() && end == text.data() + text.size() && *reading >= 0 && *reading <= 255;
}

bool Litres(std::string_view text, double* litres) {
  std::string number(text);
  for (char& c : number)
    if (c == ',') c = '.';
  const char* begin = number.data();
  // from_chars takes no leading plus, so it is stepped over, except in "+-5", which must stay
  // invalid. "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5", stops at the second point and
  // fails the end check.
  if (number.size() > 1 && number[0] == '+' && number[1] != '-') ++begin;
  const auto [end, ec] = std::from_chars(begin, number.data() + number.size(), *litres);
  // from_chars also accepts "inf" and "nan"; isfinite refuses them.
  return !number.empty() && ec == std::errc() && end == number.data() + number.size() && std::isfinite(*litres);
}

std::string LineError(int line, const char* what) {
  return orvanta::text::UserFormat(OV_TEXT("строка %i: %s"), line, orvanta::text::UserText(what));
}

}  // namespace

std::string FormatTraceCsv(const CalibrationTable& table) {
  std::string text = "reading;litres\r\n";
  // The shortest digits that read back to the same value, never in exponent
  // form (which not every spreadsheet reads): up to 309 digits before the point.
  char number[400];
  for (int reading = 0; reading < kTraceReadings; ++reading) {
    if (!table.defined[size_t(reading)]) continue;
    const auto [end, ec] =
        std::to_chars(number, number + sizeof number, table.values[size_t(reading)], std::chars_format::fixed);
    text += std::to_string(reading) + ";" + std::string(number, ec == std::errc() ? end : number) + "\r\n";
  }
  return text;
}

TraceCsvResult ParseTraceCsv(std::string_view text) {
  TraceCsvResult result;
  bool seen[kTraceReadings] = {};
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty()) continue;
    // Lines are counted with the blank ones, so a header below a blank line is parsed as data and
    // rejected.
    if (lineNumber == 1 && !(line[0] >= '0' && line[0] <= '9')) continue;  // the header

    const size_t separator = line.find(';');
    int reading = 0;
    double litres = 0;
    const char* problem = nullptr;
    if (separator == std::string_view::npos || line.find(';', separator + 1) != std::string_view::npos)
      problem = OV_TEXT("ожидается «показание;литры»");
    else if (!WholeReading(Trim(line.substr(0, separator)), &reading))
      problem = OV_TEXT("показание должно быть целым числом от 0 до 255");
    else if (!Litres(Trim(line.substr(separator + 1)), &litres))
      problem = OV_TEXT("литры должны быть числом");
    else if (seen[reading])
      problem = OV_TEXT("это показание уже встречалось");
    if (problem) {
      // The points collected so far are dropped, so a caller cannot import half a table.
      result.points.clear();
      result.errorLine = lineNumber;
      result.error = LineError(lineNumber, problem);
      return result;
    }
    seen[reading] = true;
    result.points.emplace_back(reading, litres);
  }
  if (result.points.empty()) result.error = orvanta::text::UserText(OV_TEXT("в файле нет ни одной точки"));
  return result;
}

TraceCsvFileResult ReadTraceCsvFile(const std::filesystem::path& path) {
  TraceCsvFileResult result;
  std::string text;
  result.file = ReadBoundedFile(path, kMaxTraceCsvBytes, &text);
  if (result.file.ok()) result.table = ParseTraceCsv(text);
  return result;
}

}  // namespace orvanta
