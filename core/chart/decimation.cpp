/*
 * Thins chart points to what a pixel grid can show, and finds the point closest to a position in
 * pixel terms. PixelOf does the shared mapping, clamping whatever lies off an axis to one index on
 * each side. ReduceToColumns feeds consecutive points of one column into a ColumnRun and flushes
 * it when the column changes, a gap comes or the input ends.
 */
#include "chart/decimation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace orvanta::chart {

namespace {

// Must hold before Scale or PixelOf is used: Scale divides by high - low, and a NaN bound fails
// here too.
bool Usable(const PixelGrid& grid) {
  return grid.pixels > 0 && std::isfinite(grid.low) && std::isfinite(grid.high) && grid.high > grid.low;
}

double Scale(const PixelGrid& grid) { return double(grid.pixels) / (grid.high - grid.low); }

// The pixel a value falls in; everything before the axis is -1, after it
// `pixels` (infinities included).
int PixelOf(double value, const PixelGrid& grid) {
  const double pixel = std::floor((value - grid.low) * Scale(grid));
  // The negated test also sends NaN to -1. The cast below is reached only in range, as converting
  // an oversized double to int is undefined. With low 0, high 10 and 5 pixels, 3 gives 1, and 10
  // gives 5, already past the axis.
  if (!(pixel >= 0)) return -1;
  if (pixel >= grid.pixels) return grid.pixels;
  return int(pixel);
}

// The run of points in one column: indices of its first, lowest, highest
// and last point.
class ColumnRun {
 public:
  void Start(std::span<const Point> points, size_t i, int column) {
    points_ = points;
    column_ = column;
    first_ = low_ = high_ = last_ = i;
    open_ = true;
  }
  bool Open() const { return open_; }
  int Column() const { return column_; }
  void Add(size_t i) {
    // Strict comparisons keep the earliest of equal extremes.
    if (points_[i].y < points_[low_].y) low_ = i;
    if (points_[i].y > points_[high_].y) high_ = i;
    last_ = i;
  }
  void Flush(std::vector<Point>& out) {
    if (!open_) return;
    std::array<size_t, 4> kept = {first_, low_, high_, last_};
    // Sorting indices restores the input order, and unique then drops repeats: a run of one point
    // holds the same index four times and yields one point.
    std::sort(kept.begin(), kept.end());
    const auto end = std::unique(kept.begin(), kept.end());
    for (auto it = kept.begin(); it != end; ++it) out.push_back(points_[*it]);
    open_ = false;
  }

 private:
  std::span<const Point> points_;
  int column_ = 0;
  size_t first_ = 0, low_ = 0, high_ = 0, last_ = 0;
  bool open_ = false;
};

}  // namespace

std::vector<Point> ReduceToColumns(std::span<const Point> points, const PixelGrid& columns) {
  if (!Usable(columns)) return {points.begin(), points.end()};
  std::vector<Point> out;
  out.reserve(std::min(points.size(), size_t(columns.pixels + 2) * 4 + 16));
  ColumnRun run;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    if (IsGap(p)) {
      run.Flush(out);
      // A gap before the first kept point is dropped, since there is no line yet to break.
      if (!out.empty() && !IsGap(out.back())) out.push_back(p);
      continue;
    }
    const int column = PixelOf(p.x, columns);
    if (run.Open() && run.Column() == column) {
      run.Add(i);
    } else {
      run.Flush(out);
      run.Start(points, i, column);
    }
  }
  run.Flush(out);
  return out;
}

std::vector<Point> OnePerCell(std::span<const Point> points, const PixelGrid& columns, const PixelGrid& rows) {
  std::vector<Point> out;
  if (!Usable(columns) || !Usable(rows)) {
    std::copy_if(points.begin(), points.end(), std::back_inserter(out), [](const Point& p) { return !IsGap(p); });
    return out;
  }
  std::unordered_set<int64_t> taken;
  for (const Point& p : points) {
    if (IsGap(p)) continue;
    // Both indices start at -1, so adding 1 makes them count from 0, and a column takes
    // rows.pixels + 2 numbers. With 100 rows, column 0 and row 5 give 1 * 102 + 6 = 108, which no
    // other pair shares.
    const int64_t cell = int64_t(PixelOf(p.x, columns) + 1) * (int64_t(rows.pixels) + 2) + PixelOf(p.y, rows) + 1;
    if (taken.insert(cell).second) out.push_back(p);
  }
  return out;
}

std::optional<size_t> NearestPoint(std::span<const Point> points, Point at, const PixelGrid& columns,
                                   const PixelGrid& rows, double maxPixels) {
  if (!Usable(columns) || !Usable(rows) || IsGap(at)) return std::nullopt;
  const double sx = Scale(columns), sy = Scale(rows);
  std::optional<size_t> best;
  double bestDistance = maxPixels * maxPixels;
  for (size_t i = 0; i < points.size(); ++i) {
    if (IsGap(points[i])) continue;
    const double dx = (points[i].x - at.x) * sx, dy = (points[i].y - at.y) * sy;
    const double distance = dx * dx + dy * dy;
    // The second condition lets in a first point at exactly maxPixels; after that only a strictly
    // nearer one wins, so ties keep the lower index.
    if (distance < bestDistance || (!best && distance <= bestDistance)) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace orvanta::chart
