#pragma once
// The calibration file "Calibrate.ini", in the dispatch software's format:
//   [KMRobj=0031-0]      table header: controller ID (4 digits), sensor 0-2
//   0010=5.0             one point: reading (4 digits), litres (one decimal)
// CR LF line ends; only the points are stored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/calibration_table.h"
#include "fileio/cr_lines.h"

namespace orvanta {

inline constexpr const char* kCalibrationFileName = "Calibrate.ini";
// Bounds that keep a hostile file from exhausting memory; a genuine file
// (one table per controller and sensor) stays far below them.
inline constexpr size_t kMaxCalibrationLine = 4096;
inline constexpr size_t kMaxCalibrationTables = 10000;
// The file's size bound: kMaxCalibrationTables tables, each a header line and
// all 256 points with litres of up to 13 characters (20 bytes a line).
inline constexpr uint64_t kMaxCalibrationFileSize = kMaxCalibrationTables * (17 + 256 * 20);

// How far a file was read.
struct CalibrationReadStatus {
  int skippedLines = 0;        // lines after the first header without "=" (blank ones too), passed over
  int firstSkippedLine = 0;    // 1-based number of the first of them; 0 = none
  bool tooManyTables = false;  // reading ended at kMaxCalibrationTables tables
  // Every table of the file was read (skipped lines hold no table data).
  bool complete() const { return !tooManyTables; }
};

// Reads the file's text piece by piece. Headers start a table (all values and
// flags 0); data lines set points; lines before the first header are ignored;
// a line without "=" after it is passed over and counted. When the whole file
// was read every table is completed.
class CalibrationReader {
 public:
  bool Feed(std::string_view chunk);  // false once the reading has ended
  // Completes the tables when the whole file was read; returns them.
  std::vector<CalibrationTable> Finish();
  const CalibrationReadStatus& Status() const { return status_; }

 private:
  bool Line(std::string_view line);

  CrLineSplitter lines_{kMaxCalibrationLine};
  std::vector<CalibrationTable> tables_;
  CalibrationReadStatus status_;
  int lineNumber_ = 0;
};

std::vector<CalibrationTable> ParseCalibration(std::string_view content, CalibrationReadStatus* status = nullptr);

// The file's content for these tables, in list order.
std::string FormatCalibration(const std::vector<CalibrationTable>& tables);

// "%.01f" without the locale's decimal separator.
std::string FormatLitres(double litres);

}  // namespace orvanta
