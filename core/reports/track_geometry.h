#pragma once
// The geometry of the viewer's track picture: the reports' positions in an
// equirectangular projection of their bounding box fitted into a rectangle
// (north up, no map tiles), the colour of a speed, and the report nearest to
// a point of the picture.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/codec/report_point.h"

namespace orvanta {

// A position the picture can place: within the earth's ranges and not the
// (0, 0) a controller stores before its first fix.
bool HasTrackPosition(const ReportPoint& report);

struct TrackPoint {
  double x = 0, y = 0;  // in the picture, y downwards
  size_t index = 0;     // the report's place in the reports given
  uint8_t speed = 0;
};

class TrackProjection {
 public:
  TrackProjection() = default;
  // Fits the placeable positions of `reports` into width x height with a
  // margin on every side, keeping the ground's proportions (a degree of
  // longitude shrinks by the cosine of the middle latitude). A single place
  // lands in the middle.
  TrackProjection(std::span<const ReportPoint> reports, double width, double height, double margin);
  // Points placed by another projection (a map's): `reports` is how many
  // reports there were, `metresPerUnit` the ground per unit of the picture.
  TrackProjection(std::vector<TrackPoint> points, size_t reports, double metresPerUnit);

  // The placed reports in the order given.
  const std::vector<TrackPoint>& Points() const { return points_; }
  bool Empty() const { return points_.empty(); }
  // The point of the report at `index`, when it has one.
  std::optional<TrackPoint> PointOf(size_t index) const;
  // The report whose point lies nearest to (x, y), within `maxDistance`.
  std::optional<size_t> Nearest(double x, double y, double maxDistance) const;
  // Metres on the ground per unit of the picture (0 when empty).
  double MetresPerUnit() const { return metresPerUnit_; }

 private:
  std::vector<TrackPoint> points_;
  std::vector<size_t> pointOfIndex_;  // index -> place in points_ + 1, 0 for none
  double metresPerUnit_ = 0;
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Speeds are drawn in bands of 10 km/h: blue standing, through green and
// yellow, to red from 120 km/h on.
inline constexpr int kSpeedBandWidth = 10;
inline constexpr int kSpeedBands = 13;
int SpeedBand(int speedKmh);
Rgb SpeedBandColour(int band);

// A round length for a scale bar no longer than `maxMetres`: 1, 2 or 5 times
// a power of ten metres; 0 when `maxMetres` is below a metre.
double ScaleBarMetres(double maxMetres);

}  // namespace orvanta
