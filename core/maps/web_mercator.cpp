/*
 * Converts degrees to the unit world square and back, and gives the scale at a zoom, as pure
 * functions with no shared state. ToWorld and FromWorld undo each other within kMaxLatitude. The
 * scale functions clamp a zoom outside 0..kMaxZoom, while IsValidTile rejects it.
 */
#include "maps/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvanta::maps {
namespace {
constexpr double kEquatorMetresPerPixel = 2 * std::numbers::pi * 6378137.0 / kTileSize;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
}  // namespace

bool IsPlaceablePosition(double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return false;
  if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180) return false;
  return latitude != 0 || longitude != 0;
}

WorldPoint ToWorld(double latitude, double longitude) {
  const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * kRadiansPerDegree;
  const double x = (longitude + 180.0) / 360.0;
  // The logarithm is 0 at the equator, so y is 0.5, and about pi at kMaxLatitude, so y is 0; the
  // clamp below absorbs rounding past the edge.
  const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / std::numbers::pi) / 2.0;
  return {x, std::clamp(y, 0.0, 1.0)};
}

LatLon FromWorld(WorldPoint point) {
  const double n = std::numbers::pi * (1.0 - 2.0 * point.y);
  return {std::atan(std::sinh(n)) / kRadiansPerDegree, point.x * 360.0 - 180.0};
}

double WorldPixels(int zoom) { return std::ldexp(double(kTileSize), std::clamp(zoom, 0, kMaxZoom)); }

double MetresPerPixel(double latitude, int zoom) {
  return kEquatorMetresPerPixel * std::cos(std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * kRadiansPerDegree) /
         std::ldexp(1.0, std::clamp(zoom, 0, kMaxZoom));
}

bool IsValidTile(const TileId& tile) {
  if (tile.z < 0 || tile.z > kMaxZoom) return false;
  // The range check on z comes first because a negative shift count is undefined.
  const int side = 1 << tile.z;
  return tile.x >= 0 && tile.y >= 0 && tile.x < side && tile.y < side;
}

}  // namespace orvanta::maps
