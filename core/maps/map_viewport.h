#pragma once
// What a map window shows: a zoom level and the world point in its middle,
// for a window of width x height pixels. Converts between the window's
// pixels and the world, pans and zooms the way a map is handled (the point
// under the mouse stays put while zooming), fits a set of points, and lists
// the tiles that cover the window, middle first (the order to fetch them in).
#include <optional>
#include <span>
#include <vector>

#include "maps/web_mercator.h"

namespace orvanta::maps {

struct ZoomRange {
  int min = 0, max = 19;
  friend bool operator==(const ZoomRange&, const ZoomRange&) = default;
};

struct WorldBounds {
  WorldPoint min{1, 1}, max{0, 0};
  bool Empty() const { return min.x > max.x || min.y > max.y; }
  void Add(WorldPoint p);
};

struct ScreenPoint {
  double x = 0, y = 0;
};

// A tile of the window: its address (x wrapped round the world) and where its
// north-west corner lands in the window.
struct PlacedTile {
  TileId tile;
  double left = 0, top = 0;
};

class MapViewport {
 public:
  MapViewport() = default;
  MapViewport(int width, int height, ZoomRange range = {});

  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The zoom levels the tile source has; the zoom is brought into them.
  void SetZoomRange(ZoomRange range);
  ZoomRange Range() const { return range_; }
  int Zoom() const { return zoom_; }
  WorldPoint Centre() const { return centre_; }
  void CentreOn(WorldPoint centre);
  void SetZoom(int zoom);

  // The picture moves by (dx, dy) pixels, as under a dragging mouse.
  void PanPixels(double dx, double dy);
  // `steps` levels in (positive) or out, the world point under (x, y)
  // staying there; false when the zoom was at its limit already.
  bool ZoomAt(int steps, double x, double y);
  // The deepest zoom at which `bounds` fit inside the window less `margin`
  // pixels on every side, centred; a single point gets `pointZoom`.
  void Fit(const WorldBounds& bounds, double margin, int pointZoom = 16);

  ScreenPoint ToScreen(WorldPoint point) const;
  WorldPoint ToWorld(double x, double y) const;
  // Pixels per world unit at the current zoom.
  double Scale() const { return WorldPixels(zoom_); }
  // Metres per pixel in the window's middle.
  double MetresPerPixel() const;

  // The tiles covering the window (rows outside the world left out),
  // nearest to the middle first.
  std::vector<PlacedTile> VisibleTiles() const;

 private:
  void ClampCentre();

  int width_ = 0, height_ = 0;
  ZoomRange range_;
  int zoom_ = 0;
  WorldPoint centre_{0.5, 0.5};
};

}  // namespace orvanta::maps
