// Arbitrary bytes as Calibrate.ini, fed in two pieces as the file reader does:
// the reader must never crash, the number of tables stays bounded, and what
// it writes must read back to the same points.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calibration/calibrate_ini.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  orvanta::CalibrationReader reader;
  const size_t half = size / 2;
  if (reader.Feed(input.substr(0, half))) reader.Feed(input.substr(half));
  const std::vector<CalibrationTable> tables = reader.Finish();
  if (tables.size() > orvanta::kMaxCalibrationTables) std::abort();

  orvanta::CalibrationReadStatus status;
  const auto back = orvanta::ParseCalibration(orvanta::FormatCalibration(tables), &status);
  if (!status.complete() || back.size() != tables.size()) std::abort();
  for (size_t i = 0; i < tables.size(); ++i)
    if (back[i].defined != tables[i].defined) std::abort();
  return 0;
}
