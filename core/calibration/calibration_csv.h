#pragma once
// One calibration table as a CSV file a spreadsheet opens: a "reading;litres"
// header, then one line per point in increasing reading order. Reading back
// takes ";" as the separator and a point or a comma as the decimal separator.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calibration/calibration_table.h"
#include "fileio/bounded_file.h"

namespace orvanta {

// Bigger files cannot be a table of at most 256 points.
inline constexpr size_t kMaxTraceCsvBytes = 64 * 1024;

using TracePoints = std::vector<std::pair<int, double>>;  // reading, litres

std::string FormatTraceCsv(const CalibrationTable& table);

struct TraceCsvResult {
  TracePoints points;  // in file order
  int errorLine = 0;   // 1-based line of the first error; 0 with no error or for an empty file
  std::string error;   // UTF-8, empty when the file was read
  bool ok() const { return error.empty(); }
};

// Every line must be "reading;litres" with a whole reading 0..255 met once and
// a finite number of litres; a first line that does not start with a digit is
// the header; blank lines are passed over. Any error rejects the whole file.
TraceCsvResult ParseTraceCsv(std::string_view text);

// A CSV file the user chose, read through the bounded reader: only a regular
// file of at most kMaxTraceCsvBytes is read (a FIFO or a device would hold
// the window up, a bigger file cannot be a table). `table` is parsed only
// when `file` is ok.
struct TraceCsvFileResult {
  FileReadStatus file;
  TraceCsvResult table;
  bool ok() const { return file.ok() && table.ok(); }
};
TraceCsvFileResult ReadTraceCsvFile(const std::filesystem::path& path);

}  // namespace orvanta
