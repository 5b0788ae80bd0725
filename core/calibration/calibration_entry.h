#pragma once
// What the calibration editor's entry fields turn into.
#include <algorithm>

namespace orvanta {

// "КОН:" is the sensor's own count (0..1023 on a 10-bit sensor); the table
// takes it divided by 4, at most 255.
inline int KonToReading(int kon) { return std::clamp(kon / 4, 0, 255); }

}  // namespace orvanta
