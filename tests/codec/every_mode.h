#pragma once
// Every mode of every report column, as test parameters: the encoder forced to
// one column's mode at a time must write blocks the decoder reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "link/codec/report_encoder.h"

namespace testutil {

// The helpers speak the program's own names.
using namespace orvanta;

struct ForcedCase {
  ReportColumn column;
  ColumnMode mode;
};

inline std::vector<ForcedCase> EveryMode() {
  std::vector<ForcedCase> cases;
  for (unsigned c = 0; c < kColumnCount; ++c)
    for (const ColumnModeChoice& choice : ColumnModes(ReportColumn(c)))
      cases.push_back({ReportColumn(c), choice.mode});
  return cases;
}

// "Latitude_Coded14", "Time_Plain": the column and the mode forced on it.
inline std::string ForcedCaseText(const ForcedCase& forced) {
  static const char* const kNames[] = {"A",   "B",   "Latitude", "Longitude", "Time", "Altitude", "Course",
                                       "Speed", "Counter", "An3", "An2",  "An1", "C", "D"};
  static_assert(std::size(kNames) == kColumnCount);
  char mode[8];
  std::snprintf(mode, sizeof mode, "%02X", forced.mode.mode);
  return std::string(kNames[forced.column]) + (forced.mode.coded ? "_Coded" + std::string(mode) : "_Plain");
}
inline std::string ForcedCaseName(const testing::TestParamInfo<ForcedCase>& info) { return ForcedCaseText(info.param); }
inline void PrintTo(const ForcedCase& forced, std::ostream* os) { *os << ForcedCaseText(forced); }

}  // namespace testutil
