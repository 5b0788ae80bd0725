// The web map's projection, the viewport's pan, zoom, fit and tile cover,
// and the scale bar.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "maps/map_viewport.h"
#include "maps/scale_bar.h"
#include "maps/web_mercator.h"

using namespace orvanta::maps;

namespace {

TileId TileAt(double latitude, double longitude, int zoom) {
  const WorldPoint p = ToWorld(latitude, longitude);
  const double side = std::ldexp(1.0, zoom);
  return {zoom, int(std::floor(p.x * side)), int(std::floor(p.y * side))};
}

TEST(WebMercator, PlacesKnownTilesAndRoundTrips) {
  // Addresses any tile server gives for these places.
  struct Case {
    double latitude, longitude;
    TileId tile;
  };
  const Case cases[] = {
      {55.7558, 37.6173, {10, 619, 320}},   // Moscow
      {-33.8688, 151.2093, {12, 3768, 2457}},  // Sydney
      {0.0001, 0.0001, {1, 1, 0}},
      {89.9, -179.9, {3, 0, 0}},  // beyond the edge: the world's first row
  };
  for (const Case& c : cases) EXPECT_EQ(TileAt(c.latitude, c.longitude, c.tile.z), c.tile) << c.latitude;

  for (double lat : {-80.0, -12.5, 0.0, 54.8, 84.0}) {
    const LatLon back = FromWorld(ToWorld(lat, 37.5));
    EXPECT_NEAR(back.latitude, lat, 1e-9);
    EXPECT_NEAR(back.longitude, 37.5, 1e-9);
  }
  EXPECT_NEAR(MetresPerPixel(0, 0), 156543.034, 0.01);
  EXPECT_NEAR(MetresPerPixel(60, 10), 156543.034 / 1024 / 2, 0.01);
  EXPECT_TRUE(IsValidTile({2, 3, 3}));
  EXPECT_FALSE(IsValidTile({2, 4, 0}));
  EXPECT_FALSE(IsValidTile({2, 0, -1}));
  EXPECT_FALSE(IsValidTile({kMaxZoom + 1, 0, 0}));
}

TEST(MapViewport, ZoomKeepsThePointUnderTheMouseAndStopsAtTheSourcesLevels) {
  MapViewport view(800, 600, {3, 12});
  view.CentreOn(ToWorld(55.75, 37.6));
  view.SetZoom(8);
  const WorldPoint under = view.ToWorld(100, 450);
  EXPECT_TRUE(view.ZoomAt(2, 100, 450));
  EXPECT_EQ(view.Zoom(), 10);
  const ScreenPoint again = view.ToScreen(under);
  EXPECT_NEAR(again.x, 100, 1e-6);
  EXPECT_NEAR(again.y, 450, 1e-6);
  EXPECT_TRUE(view.ZoomAt(5, 0, 0));
  EXPECT_EQ(view.Zoom(), 12);
  EXPECT_FALSE(view.ZoomAt(1, 0, 0)) << "the source has no deeper level";
  view.SetZoomRange({0, 9});
  EXPECT_EQ(view.Zoom(), 9);

  // Panning moves the picture with the mouse.
  const ScreenPoint before = view.ToScreen(under);
  view.PanPixels(30, -20);
  const ScreenPoint after = view.ToScreen(under);
  EXPECT_NEAR(after.x - before.x, 30, 1e-6);
  EXPECT_NEAR(after.y - before.y, -20, 1e-6);
}

TEST(MapViewport, FitChoosesTheDeepestZoomThatHoldsTheBounds) {
  MapViewport view(600, 400);
  WorldBounds bounds;
  bounds.Add(ToWorld(55.70, 37.50));
  bounds.Add(ToWorld(55.80, 37.70));
  view.Fit(bounds, 20);
  const auto fits = [&](int zoom) {
    return (bounds.max.x - bounds.min.x) * WorldPixels(zoom) <= 560 &&
           (bounds.max.y - bounds.min.y) * WorldPixels(zoom) <= 360;
  };
  EXPECT_TRUE(fits(view.Zoom()));
  EXPECT_FALSE(fits(view.Zoom() + 1));
  const ScreenPoint a = view.ToScreen(bounds.min), b = view.ToScreen(bounds.max);
  EXPECT_NEAR((a.x + b.x) / 2, 300, 1e-6);
  EXPECT_NEAR((a.y + b.y) / 2, 200, 1e-6);

  WorldBounds single;
  single.Add(ToWorld(10, 10));
  view.Fit(single, 20, 15);
  EXPECT_EQ(view.Zoom(), 15);
  view.Fit(WorldBounds{}, 20);  // nothing to fit: unchanged
  EXPECT_EQ(view.Zoom(), 15);
}

TEST(MapViewport, VisibleTilesCoverTheWindowMiddleFirst) {
  MapViewport view(700, 500);
  view.SetZoom(12);
  view.CentreOn(ToWorld(54.9, 37.1));
  const auto tiles = view.VisibleTiles();
  ASSERT_FALSE(tiles.empty());
  // The first tile holds the window's middle.
  const PlacedTile& first = tiles.front();
  EXPECT_LE(first.left, 350);
  EXPECT_GT(first.left + kTileSize, 350);
  EXPECT_LE(first.top, 250);
  EXPECT_GT(first.top + kTileSize, 250);
  // Every pixel of the window is under exactly one tile.
  std::set<TileId> distinct;
  for (const auto& t : tiles) distinct.insert(t.tile);
  EXPECT_EQ(distinct.size(), tiles.size());
  for (int y = 0; y < 500; y += 37)
    for (int x = 0; x < 700; x += 41) {
      int covering = 0;
      for (const auto& t : tiles) covering += x >= t.left && x < t.left + kTileSize && y >= t.top && y < t.top + kTileSize;
      EXPECT_EQ(covering, 1) << x << "," << y;
    }

  // At zoom 1 the window is wider than the world: columns wrap round, rows
  // beyond the poles are left out.
  MapViewport world(1200, 900);
  world.SetZoom(1);
  world.CentreOn({0.5, 0.5});
  for (const auto& t : world.VisibleTiles()) EXPECT_TRUE(IsValidTile(t.tile)) << t.tile.x << "/" << t.tile.y;
  EXPECT_EQ(world.VisibleTiles().size(), 6u * 2u) << "1200 pixels: six columns of 256 round a 512-pixel world";
}

TEST(ScaleBar, LabelsAreWholeNumbersWithTheirUnit) {
  struct Case {
    double metresPerPixel, room;
    int64_t value;
    bool kilometres;
  };
  const Case cases[] = {
      {1, 90, 50, false},       {5, 120, 500, false},      {10, 120, 1, true},
      {20, 120, 2, true},       {1e4, 250, 2000, true},    {0.01, 120, 1, false},
      {3e4, 100, 2000, true},   {2.5e4, 250, 5000, true},
  };
  for (const Case& c : cases) {
    const ScaleBar bar = ChooseScaleBar(c.metresPerPixel, c.room);
    EXPECT_EQ(bar.value, c.value) << c.metresPerPixel;
    EXPECT_EQ(bar.kilometres, c.kilometres) << c.metresPerPixel;
    EXPECT_LE(bar.pixels, c.room);
    EXPECT_NEAR(bar.pixels * c.metresPerPixel, double(bar.value) * (c.kilometres ? 1000 : 1), 1e-6);
  }
  EXPECT_EQ(ChooseScaleBar(0, 100).pixels, 0);
  EXPECT_EQ(ChooseScaleBar(std::nan(""), 100).pixels, 0);
}

}  // namespace
