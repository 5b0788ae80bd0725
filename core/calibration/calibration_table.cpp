/*
 * Keeps entered points and computed litres in one array, told apart by the flags in `defined`.
 * Complete rewrites the unflagged entries and leaves the points alone, so it has to run again
 * after a change to the points.
 */
#include "calibration/calibration_table.h"

namespace orvanta {

CalibrationTable CalibrationTable::Identity(int deviceId, int sensor) {
  CalibrationTable table;
  table.deviceId = deviceId;
  table.sensor = sensor;
  for (int reading = 0; reading < kTraceReadings; ++reading) table.values[reading] = reading;
  return table;
}

int CalibrationTable::PointCount() const {
  int count = 0;
  for (int flag : defined) count += flag != 0;
  return count;
}

int CalibrationTable::PointReading(int position) const {
  if (position < 0) return -1;
  for (int reading = 0; reading < kTraceReadings; ++reading) {
    // `position` counts down on flagged readings only: with points 10 and 14, position 1 skips 10
    // and returns 14.
    if (defined[reading] && position-- == 0) return reading;
  }
  return -1;
}

void CalibrationTable::Complete() {
  int points[kTraceReadings];
  int count = 0;
  for (int reading = 0; reading < kTraceReadings; ++reading)
    if (defined[reading]) points[count++] = reading;

  if (count < 2) {
    for (int reading = 0; reading < kTraceReadings; ++reading)
      if (!defined[reading]) values[reading] = reading;
    return;
  }
  auto slopeBetween = [this](int p, int q) { return (values[q] - values[p]) / (q - p); };
  // Step by step, adding the slope, as the dispatch side computes it too.
  for (int i = 0; i + 1 < count; ++i) {
    const int p = points[i], q = points[i + 1];
    const double slope = slopeBetween(p, q);
    double value = values[p];
    // Points 10=5.0 and 14=9.0 give slope 1, so 11, 12 and 13 become 6, 7 and 8.
    for (int reading = p + 1; reading < q; ++reading) values[reading] = value += slope;
  }
  const double firstSlope = slopeBetween(points[0], points[1]);
  // Runs downwards because each entry builds on the one above it; with the points 10=5.0 and
  // 14=9.0, reading 0 gets -5.
  for (int reading = points[0] - 1; reading >= 0; --reading) values[reading] = values[reading + 1] - firstSlope;
  const double lastSlope = slopeBetween(points[count - 2], points[count - 1]);
  for (int reading = points[count - 1] + 1; reading < kTraceReadings; ++reading)
    values[reading] = values[reading - 1] + lastSlope;
}

}  // namespace orvanta
