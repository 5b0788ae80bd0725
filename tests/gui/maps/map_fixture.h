#pragma once
// A track view on its own over a known track, with the map of a test tile
// server or map file, for the map's window tests.
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "common/tile_server.h"
#include "maps/map_setup.h"
#include "maps/tile_layer.h"
#include "reports/report_list_model.h"
#include "reports/track_view.h"

namespace orvanta::gui::testing {

inline constexpr int kTileWaitMs = 60000;

// A drive south-west to north-east across a town, speeding up on the way.
inline std::vector<ReportPoint> TownDrive(int points = 60) {
  std::vector<ReportPoint> reports;
  for (int i = 0; i < points; ++i) {
    ReportPoint r{};
    r.event = 1;
    r.time = ControllerTime{2026, 5, 14, 10, uint8_t(i / 60), uint8_t(i % 60)};
    r.latitude = 55.70 + 0.10 * i / (points - 1);
    r.longitude = 37.50 + 0.20 * i / (points - 1);
    r.speed = uint8_t(10 + i);
    reports.push_back(r);
  }
  return reports;
}

inline MapSetup OnlineSetup(const QString& url, const QString& cacheDirectory) {
  MapSetup setup;
  setup.choice.online = maps::TileUrlTemplate::Parse(url.toStdString());
  setup.choice.attribution = "Test tiles";
  setup.cacheDirectory = cacheDirectory;
  return setup;
}

struct TrackOnMap {
  ReportListModel model;
  TrackView view;
  explicit TrackOnMap(const MapSetup* setup, const std::vector<ReportPoint>& reports = TownDrive()) {
    view.resize(400, 300);
    if (setup) view.SetMap(*setup);
    model.AddBlock(reports);
    view.SetTable(&model.Table());
  }
  bool Show() {
    view.show();
    return QTest::qWaitForWindowExposed(&view);
  }
  // Every tile of the view has arrived and been drawn.
  bool WaitForTiles() {
    return QTest::qWaitFor(
        [&] {
          view.repaint();
          return view.TilesDrawn() == int(view.Viewport().VisibleTiles().size());
        },
        kTileWaitMs);
  }
  // A tile's pixel in the view's picture, away from the track and the corners.
  static QColor PixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
};

}  // namespace orvanta::gui::testing
