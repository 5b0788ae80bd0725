#pragma once
// A point of a chart's series, in the units of its axes.
#include <cmath>

namespace orvanta::chart {

struct Point {
  double x = 0;
  double y = 0;  // not a number: a gap, the line stops there and starts anew
};

// A point without a number on either axis is a gap as well: it has no place.
inline bool IsGap(const Point& p) { return std::isnan(p.y) || std::isnan(p.x); }

}  // namespace orvanta::chart
