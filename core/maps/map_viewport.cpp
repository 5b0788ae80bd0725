/*
 * Holds a centre in world units (0 to 1 across the map) and a zoom level, and derives every pixel
 * position from these two and the window size. ToScreen and ToWorld are inverses of each other,
 * and zooming and tile listing build on them. Whatever moves the centre ends in ClampCentre, and
 * every zoom change stays within range_. Both conversions use the current zoom, so a world point
 * that must survive a zoom change has to be taken first.
 */
#include "maps/map_viewport.h"

#include <algorithm>
#include <cmath>

namespace orvanta::maps {

// WorldBounds starts inverted (min 1,1 and max 0,0), so the first point inside the world sets both
// corners and Empty() turns false.
void WorldBounds::Add(WorldPoint p) {
  min.x = std::min(min.x, p.x);
  min.y = std::min(min.y, p.y);
  max.x = std::max(max.x, p.x);
  max.y = std::max(max.y, p.y);
}

MapViewport::MapViewport(int width, int height, ZoomRange range) : width_(width), height_(height) {
  SetZoomRange(range);
}

void MapViewport::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
}

void MapViewport::SetZoomRange(ZoomRange range) {
  range.min = std::clamp(range.min, 0, kMaxZoom);
  // range.min is settled first because it is the lower bound here: {5, 3} becomes {5, 5}, and
  // std::clamp never gets crossed limits.
  range.max = std::clamp(range.max, range.min, kMaxZoom);
  range_ = range;
  // Brings the current zoom into the new range.
  SetZoom(zoom_);
}

void MapViewport::SetZoom(int zoom) { zoom_ = std::clamp(zoom, range_.min, range_.max); }

void MapViewport::CentreOn(WorldPoint centre) {
  centre_ = centre;
  ClampCentre();
}

// Subtracting the floor turns x = 1.25 into 0.25 and x = -0.25 into 0.75.
void MapViewport::ClampCentre() {
  // East and west wrap round; north and south stop at the world's edge.
  centre_.x -= std::floor(centre_.x);
  centre_.y = std::clamp(centre_.y, 0.0, 1.0);
}

void MapViewport::PanPixels(double dx, double dy) {
  // Subtracted, because a picture dragged to the right brings the world further west into the
  // middle.
  centre_.x -= dx / Scale();
  centre_.y -= dy / Scale();
  ClampCentre();
}

bool MapViewport::ZoomAt(int steps, double x, double y) {
  const int target = std::clamp(zoom_ + steps, range_.min, range_.max);
  if (target == zoom_) return false;
  // Must come before zoom_ changes, since ToWorld uses the current scale.
  const WorldPoint under = ToWorld(x, y);
  zoom_ = target;
  // Move the centre so that `under` lands at (x, y) again.
  centre_.x = under.x - (x - width_ / 2.0) / Scale();
  centre_.y = under.y - (y - height_ / 2.0) / Scale();
  // Near the north or south edge this clamp wins, and the point under the mouse then shifts
  // vertically.
  ClampCentre();
  return true;
}

void MapViewport::Fit(const WorldBounds& bounds, double margin, int pointZoom) {
  if (bounds.Empty()) return;
  centre_ = {(bounds.min.x + bounds.max.x) / 2, (bounds.min.y + bounds.max.y) / 2};
  ClampCentre();
  const double spanX = bounds.max.x - bounds.min.x, spanY = bounds.max.y - bounds.min.y;
  // Only a point has no span both ways; a straight line still goes through the fitting loop.
  if (spanX <= 0 && spanY <= 0) {
    SetZoom(pointZoom);
    return;
  }
  // At least one pixel of room remains when the margins exceed the window.
  const double roomX = std::max(width_ - 2 * margin, 1.0), roomY = std::max(height_ - 2 * margin, 1.0);
  // Steps out from the deepest level and stops at range_.min, even if the bounds still do not fit
  // there.
  int zoom = range_.max;
  while (zoom > range_.min && (spanX * WorldPixels(zoom) > roomX || spanY * WorldPixels(zoom) > roomY)) --zoom;
  zoom_ = zoom;
}

ScreenPoint MapViewport::ToScreen(WorldPoint point) const {
  return {(point.x - centre_.x) * Scale() + width_ / 2.0, (point.y - centre_.y) * Scale() + height_ / 2.0};
}

WorldPoint MapViewport::ToWorld(double x, double y) const {
  return {centre_.x + (x - width_ / 2.0) / Scale(), centre_.y + (y - height_ / 2.0) / Scale()};
}

double MapViewport::MetresPerPixel() const { return maps::MetresPerPixel(FromWorld(centre_).latitude, zoom_); }

std::vector<PlacedTile> MapViewport::VisibleTiles() const {
  std::vector<PlacedTile> tiles;
  if (width_ <= 0 || height_ <= 0) return tiles;
  const WorldPoint topLeft = ToWorld(0, 0), bottomRight = ToWorld(width_, height_);
  const double tilesPerUnit = std::ldexp(1.0, zoom_);
  const int side = 1 << zoom_;
  // Columns are not clamped: they may be negative or past the last one, so the map repeats
  // sideways. Rows are clamped below.
  const int x0 = int(std::floor(topLeft.x * tilesPerUnit)), x1 = int(std::floor(bottomRight.x * tilesPerUnit));
  const int y0 = std::max(int(std::floor(topLeft.y * tilesPerUnit)), 0);
  const int y1 = std::min(int(std::floor(bottomRight.y * tilesPerUnit)), side - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Uses the unwrapped column, so repeated copies of a tile each get their own place in the
      // window.
      const ScreenPoint corner = ToScreen({x / tilesPerUnit, y / tilesPerUnit});
      // The remainder of a negative number is negative in C++, hence the added side: at zoom 2,
      // column -1 gives (-1 + 4) % 4 = 3.
      const int wrapped = ((x % side) + side) % side;
      tiles.push_back({{zoom_, wrapped, y}, corner.x, corner.y});
    }
  // The corner a tile would have if it sat exactly in the middle, so comparing corners equals
  // comparing tile centres.
  const double midX = width_ / 2.0 - kTileSize / 2.0, midY = height_ / 2.0 - kTileSize / 2.0;
  const auto distance = [&](const PlacedTile& t) {
    return (t.left - midX) * (t.left - midX) + (t.top - midY) * (t.top - midY);
  };
  std::stable_sort(tiles.begin(), tiles.end(),
                   [&](const PlacedTile& a, const PlacedTile& b) { return distance(a) < distance(b); });
  return tiles;
}

}  // namespace orvanta::maps
