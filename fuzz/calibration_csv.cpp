// Arbitrary bytes as an imported calibration table (CSV): the reader must
// never crash, what it accepts must be points a table can hold, and a table
// made of them must write out and read back to the same points.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calibration/calibration_csv.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const orvanta::TraceCsvResult result = orvanta::ParseTraceCsv(input);
  if (!result.ok()) {
    if (!result.points.empty()) std::abort();
    return 0;
  }
  if (result.points.empty() || result.points.size() > size_t(kTraceReadings)) std::abort();
  CalibrationTable table = CalibrationTable::Identity(1, 0);
  for (const auto& [reading, litres] : result.points) {
    if (reading < 0 || reading >= kTraceReadings || !std::isfinite(litres) || table.defined[size_t(reading)])
      std::abort();
    table.values[size_t(reading)] = litres;
    table.defined[size_t(reading)] = 1;
  }
  const orvanta::TraceCsvResult back = orvanta::ParseTraceCsv(orvanta::FormatTraceCsv(table));
  if (!back.ok() || back.points.size() != result.points.size()) std::abort();
  for (const auto& [reading, litres] : back.points)
    if (!table.defined[size_t(reading)] || table.values[size_t(reading)] != litres) std::abort();
  return 0;
}
