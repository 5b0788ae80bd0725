/*
 * Places reports in a picture and answers lookups on the result, with colour and scale-bar helpers
 * beside it. A projection is filled once by either constructor: points_ holds the placed reports,
 * and pointOfIndex_ leads from a report's index to its point. PointOf and Nearest only read these
 * two, so both constructors must leave them in step.
 */
#include "reports/track_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "maps/web_mercator.h"

namespace orvanta {
namespace {
constexpr double kMetresPerDegree = 111320.0;
}  // namespace

bool HasTrackPosition(const ReportPoint& r) { return maps::IsPlaceablePosition(r.latitude, r.longitude); }

TrackProjection::TrackProjection(std::span<const ReportPoint> reports, double width, double height,
                                 double margin) {
  // The box starts inside out, so the first placeable report sets all four edges. If none is
  // found, minLat stays above maxLat, which the check below takes as empty.
  double minLat = std::numeric_limits<double>::max(), maxLat = -minLat;
  double minLon = minLat, maxLon = -minLat;
  for (const ReportPoint& r : reports) {
    if (!HasTrackPosition(r)) continue;
    minLat = std::min(minLat, r.latitude);
    maxLat = std::max(maxLat, r.latitude);
    minLon = std::min(minLon, r.longitude);
    maxLon = std::max(maxLon, r.longitude);
  }
  // Sized before the early return, so PointOf finds a 0 for each report even when nothing was
  // placed.
  pointOfIndex_.assign(reports.size(), 0);
  if (minLat > maxLat) return;

  const double lonScale = std::cos((minLat + maxLat) / 2 * std::numbers::pi / 180);
  const double spanX = (maxLon - minLon) * lonScale, spanY = maxLat - minLat;
  // At least one unit of room, so margins wider than the picture cannot make the scale zero or
  // negative.
  const double roomX = std::max(width - 2 * margin, 1.0), roomY = std::max(height - 2 * margin, 1.0);
  // Units of the picture per degree of latitude; a single place (no span)
  // gets a scale of a kilometre across the room.
  double scale = std::numeric_limits<double>::max();
  if (spanX > 0) scale = roomX / spanX;
  if (spanY > 0) scale = std::min(scale, roomY / spanY);
  if (spanX <= 0 && spanY <= 0) scale = std::min(roomX, roomY) * kMetresPerDegree / 1000;
  // Centres the track in the direction with room to spare. With room 200 x 100 and both spans 1,
  // the scale is 100, so x gets 50 units beyond the margin and y none.
  const double offsetX = margin + (roomX - spanX * scale) / 2;
  const double offsetY = margin + (roomY - spanY * scale) / 2;
  metresPerUnit_ = kMetresPerDegree / scale;

  points_.reserve(reports.size());
  for (size_t i = 0; i < reports.size(); ++i) {
    const ReportPoint& r = reports[i];
    if (!HasTrackPosition(r)) continue;
    TrackPoint p;
    p.x = offsetX + (r.longitude - minLon) * lonScale * scale;
    // Measured down from the northern edge, since y grows downwards.
    p.y = offsetY + (maxLat - r.latitude) * scale;
    p.index = i;
    p.speed = r.speed;
    points_.push_back(p);
    // The size after the push is the place plus one, which keeps 0 free for "no point".
    pointOfIndex_[i] = points_.size();
  }
}

TrackProjection::TrackProjection(std::vector<TrackPoint> points, size_t reports, double metresPerUnit)
    : points_(std::move(points)), metresPerUnit_(metresPerUnit) {
  pointOfIndex_.assign(reports, 0);
  for (size_t i = 0; i < points_.size(); ++i)
    if (points_[i].index < reports) pointOfIndex_[points_[i].index] = i + 1;
}

std::optional<TrackPoint> TrackProjection::PointOf(size_t index) const {
  if (index >= pointOfIndex_.size() || pointOfIndex_[index] == 0) return std::nullopt;
  return points_[pointOfIndex_[index] - 1];
}

std::optional<size_t> TrackProjection::Nearest(double x, double y, double maxDistance) const {
  std::optional<size_t> nearest;
  double best = maxDistance * maxDistance;
  for (const TrackPoint& p : points_) {
    const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
    // Squared distances save the root. With <=, a point exactly at maxDistance counts, and of
    // equally near points the later one wins.
    if (d <= best) {
      best = d;
      nearest = p.index;
    }
  }
  return nearest;
}

int SpeedBand(int speedKmh) { return std::clamp(speedKmh / kSpeedBandWidth, 0, kSpeedBands - 1); }

Rgb SpeedBandColour(int band) {
  // Hue from 240 (blue) down to 0 (red) over the bands, full saturation.
  const double hue = 240.0 * (1.0 - double(std::clamp(band, 0, kSpeedBands - 1)) / (kSpeedBands - 1));
  const double h = hue / 60.0;
  const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
  double r = 0, g = 0, b = 0;
  if (h < 1) r = 1, g = x;
  else if (h < 2) r = x, g = 1;
  else if (h < 3) g = 1, b = x;
  else if (h < 4) g = x, b = 1;
  else r = x, b = 1;
  // A little darker than pure hues, so yellow stays visible on white.
  const auto level = [](double v) { return uint8_t(std::lround(v * 210)); };
  return Rgb{level(r), level(g), level(b)};
}

double ScaleBarMetres(double maxMetres) {
  // Written as a negation so that NaN also gives 0.
  if (!(maxMetres >= 1)) return 0;
  const double power = std::pow(10.0, std::floor(std::log10(maxMetres)));
  // Longest step first: for 350 the power is 100, 500 is too long and 200 is returned.
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= maxMetres) return step * power;
  return power;
}

}  // namespace orvanta
