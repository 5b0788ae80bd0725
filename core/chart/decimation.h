#pragma once
// Fewer points that draw the same picture: a line of many thousand points
// across a few hundred pixel columns is drawn from at most four points per
// column, and markers from one point per pixel cell.
#include <optional>
#include <span>
#include <vector>

#include "chart/chart_point.h"

namespace orvanta::chart {

// The span of the axis and the pixels across it.
struct PixelGrid {
  double low = 0;
  double high = 1;
  int pixels = 1;
};

// For each run of consecutive points that fall into the same pixel column
// (x across `columns`), the first, the lowest, the highest and the last of
// them, in their own order: the polyline through them covers exactly the
// pixels the full line covers, whatever order the points come in. Points
// left and right of the axis gather in one column each side, so a line
// still enters and leaves the plot at the right height. Gaps stay where
// they are (a run of them becomes one).
std::vector<Point> ReduceToColumns(std::span<const Point> points, const PixelGrid& columns);

// The first point of each pixel cell (x across `columns`, y across `rows`),
// in their order; gaps are dropped. For markers, where a second one drawn
// on the same pixel adds nothing.
std::vector<Point> OnePerCell(std::span<const Point> points, const PixelGrid& columns, const PixelGrid& rows);

// The index of the point nearest to `at` in pixels (`columns`, `rows` give
// the scales), if one is within `maxPixels`; gaps never count. On a tie, the
// first.
std::optional<size_t> NearestPoint(std::span<const Point> points, Point at, const PixelGrid& columns,
                                   const PixelGrid& rows, double maxPixels);

}  // namespace orvanta::chart
