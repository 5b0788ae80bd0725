#include "maps/track_levels.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvanta::maps {
namespace {

// Pixels a stretch of one speed band must run for its colour to be kept.
constexpr double kMinVisibleStretch = 3.0;

double SquaredDistanceToSegment(WorldPoint p, WorldPoint a, WorldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

double SquaredDistance(WorldPoint a, WorldPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Marks the points of [first, last] that Douglas-Peucker keeps; an explicit
// stack, since a long track would recurse too deep.
void MarkDouglasPeucker(std::span<const WorldPoint> points, size_t first, size_t last, double tolerance2,
                        std::vector<uint8_t>& keep) {
  keep[first] = keep[last] = 1;
  std::vector<std::pair<size_t, size_t>> stack{{first, last}};
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    double worst = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double d = SquaredDistanceToSegment(points[i], points[a], points[b]);
      if (d > worst) worst = d, at = i;
    }
    if (worst <= tolerance2) continue;
    keep[at] = 1;
    stack.emplace_back(a, at);
    stack.emplace_back(at, b);
  }
}

}  // namespace

std::vector<uint32_t> SimplifyTrack(std::span<const WorldPoint> points, std::span<const uint8_t> bands, int zoom,
                                    double tolerancePixels) {
  std::vector<uint32_t> kept;
  if (points.empty()) return kept;
  const double tolerance = tolerancePixels / WorldPixels(zoom);
  const double tolerance2 = tolerance * tolerance;
  const auto band = [&](size_t i) { return i < bands.size() ? bands[i] : uint8_t(0); };

  // A segment takes the band of its end point. A stretch of one band long
  // enough to be seen (kMinVisibleStretch pixels) runs from the point before
  // its first to its last, and both stay; the line between such points is
  // simplified as one (shorter stretches take the colour of the point a
  // simplified segment ends at: too short to tell apart anyway).
  const double minStretch = kMinVisibleStretch / WorldPixels(zoom);
  std::vector<uint8_t> keep(points.size(), 0);
  std::vector<size_t> breaks{0};
  for (size_t start = 1; start < points.size();) {
    size_t end = start;
    double length = std::sqrt(SquaredDistance(points[start - 1], points[start]));
    while (end + 1 < points.size() && band(end + 1) == band(start)) {
      length += std::sqrt(SquaredDistance(points[end], points[end + 1]));
      ++end;
    }
    if (length >= minStretch) {
      if (breaks.back() != start - 1) breaks.push_back(start - 1);
      breaks.push_back(end);
    }
    start = end + 1;
  }
  if (breaks.back() != points.size() - 1) breaks.push_back(points.size() - 1);
  keep.front() = keep.back() = 1;
  for (size_t b = 1; b < breaks.size(); ++b) MarkDouglasPeucker(points, breaks[b - 1], breaks[b], tolerance2, keep);

  // A kept point closer than the tolerance to the one kept before it only
  // starts a stretch too short to see: the next segment takes its place.
  for (size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    if (!kept.empty() && i + 1 < points.size() && SquaredDistance(points[i], points[kept.back()]) < tolerance2)
      continue;
    kept.push_back(uint32_t(i));
  }
  return kept;
}

TrackLevels::TrackLevels(std::vector<WorldPoint> points, std::vector<uint8_t> bands)
    : points_(std::move(points)), bands_(std::move(bands)) {}

const std::vector<uint32_t>& TrackLevels::ForZoom(int zoom) const {
  auto& level = levels_[size_t(std::clamp(zoom, 0, kMaxZoom))];
  if (!level) level = SimplifyTrack(points_, bands_, std::clamp(zoom, 0, kMaxZoom));
  return *level;
}

}  // namespace orvanta::maps
