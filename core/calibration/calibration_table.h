#pragma once
// One fuel-tank calibration table: litres for each of the 256 sensor readings,
// some entered by the user (the points), the rest computed from them.
#include <array>

namespace orvanta {

inline constexpr int kTraceReadings = 256;

struct CalibrationTable {
  std::array<double, kTraceReadings> values{};  // litres per reading
  std::array<int, kTraceReadings> defined{};    // 1 where the user entered the value
  int deviceId = 0;                             // controller ID
  int sensor = 0;                               // 0, 1, 2 (shown as 1, 2, 3)

  // A new table of the editor: no points, every value equal to its reading.
  static CalibrationTable Identity(int deviceId, int sensor);

  int PointCount() const;
  // Reading of the point at `position` (0 = lowest reading), or -1.
  int PointReading(int position) const;

  // Fills every computed entry from the points: the identity with fewer than
  // two points; else straight lines between neighbouring points, continued
  // beyond the first and the last point with the slope of the outer pairs.
  void Complete();
};

}  // namespace orvanta
