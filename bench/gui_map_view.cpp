// The track on the map with a full memory of reports (29124, the simulated
// vehicle's days), against a tile server of the benchmark's own on
// 127.0.0.1 (never a real one), on Qt's offscreen platform:
//  - PanFrame / ZoomFrame: one frame of the track view (1000 x 700) while it
//    is panned or zoomed over tiles it holds: the line is drawn simplified
//    for the zoom level. Aim: under 16 ms.
//  - StallWhileTilesArrive: the longest the GUI thread goes without running
//    its event loop (a 1 ms timer) while a 1600 x 1000 view fetches, decodes
//    and draws the tiles of four zoom levels it has not seen. Aim: under 50 ms.
//  - DiskCacheTileOnScreen: a view opened again with the server gone: from
//    its first paint to the first tile from the disk cache drawn, and to all
//    of them. Aim: under 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

#include "gui/common/tile_server.h"
#include "gui_bench_support.h"
#include "maps/map_setup.h"
#include "maps/tile_layer.h"
#include "maps/track_levels.h"
#include "reports/report_list_model.h"
#include "reports/track_geometry.h"
#include "reports/track_view.h"
#include "sim/options.h"
#include "sim/track.h"

using namespace orvanta;
using namespace orvanta::gui;
using orvanta::gui::testing::TileServer;

namespace {
using Clock = std::chrono::steady_clock;
constexpr size_t kMemory = orvanta::bench::kFullMemory;
constexpr int kWaitMs = 120000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_gui_map_view";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: at exit Qt's own globals go first, and the pointer
  // device the mouse events made would be deleted after them.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const std::vector<ReportPoint>& FullMemory() { return orvanta::bench::FullMemoryTrack(); }

// Runs the event loop until `done` holds or `ms` have passed.
template <class F>
bool WaitFor(F done, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void Key(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

void Drag(QWidget* widget, QPointF from, QPointF to) {
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

MapSetup Online(const TileServer& server, const QString& cache) {
  MapSetup setup;
  setup.choice.online = maps::TileUrlTemplate::Parse(server.UrlTemplate().toStdString());
  setup.choice.attribution = maps::kOpenStreetMapAttribution;
  setup.cacheDirectory = cache;
  return setup;
}

struct MapWindow {
  QApplication& app = App();
  ReportListModel model;
  TrackView view;
  MapWindow(const MapSetup* setup, QSize size) {
    view.resize(size);
    if (setup) view.SetMap(*setup);
    model.AddBlock(FullMemory());
    view.SetTable(&model.Table());
    view.show();
    WaitFor([&] { return view.isVisible(); }, kWaitMs);
  }
  bool AllTilesDrawn() { return view.TilesDrawn() == int(view.Viewport().VisibleTiles().size()); }
  bool WaitForTiles() {
    return WaitFor(
        [&] {
          view.repaint();
          return AllTilesDrawn();
        },
        kWaitMs);
  }
};

using orvanta::bench::GapMeter;

// Holds the tiles a few zoom levels around the fitted one, at every place a
// small circle of pans reaches.
void Warm(MapWindow& window, int zoomLevels) {
  for (int z = 0; z < zoomLevels; ++z) {
    for (int step = 0; step < 8; ++step) {
      Key(&window.view, step < 4 ? Qt::Key_Left : Qt::Key_Right);
      window.WaitForTiles();
    }
    if (z + 1 < zoomLevels) Key(&window.view, Qt::Key_Plus);
  }
  Key(&window.view, Qt::Key_Home);
  window.WaitForTiles();
}

void BM_PanFrame(benchmark::State& state) {
  App();  // before the tile server's socket
  TileServer server;
  QTemporaryDir cache;
  const MapSetup setup = Online(server, cache.path());
  MapWindow window(&setup, {1000, 700});
  Warm(window, 1);
  const int asked = server.Requests();
  int step = 0;
  for (auto _ : state) {
    // Back and forth over the held tiles, 12 pixels a frame.
    const int dx = (step++ / 8) % 2 ? -12 : 12;
    Drag(&window.view, QPointF(500, 350), QPointF(500 + dx, 350));
    window.view.repaint();
  }
  state.counters["segments"] = double(window.view.SegmentsDrawn());
  state.counters["tiles"] = double(window.view.TilesDrawn());
  state.counters["new_requests"] = double(server.Requests() - asked);
}

void BM_ZoomFrame(benchmark::State& state) {
  App();  // before the tile server's socket
  TileServer server;
  QTemporaryDir cache;
  const MapSetup setup = Online(server, cache.path());
  MapWindow window(&setup, {1000, 700});
  Warm(window, 2);
  bool in = true;
  size_t most = 0;
  for (auto _ : state) {
    Key(&window.view, in ? Qt::Key_Plus : Qt::Key_Minus);
    in = !in;
    window.view.repaint();
    most = std::max(most, window.view.SegmentsDrawn());
  }
  state.counters["segments"] = double(most);
  state.counters["reports"] = double(kMemory);
}

void BM_StallWhileTilesArrive(benchmark::State& state) {
  App();  // before the tile server's socket
  double worst = 0;
  int tiles = 0;
  for (auto _ : state) {
    TileServer server;
    QTemporaryDir cache;
    const MapSetup setup = Online(server, cache.path());
    MapWindow window(&setup, {1600, 1000});
    GapMeter gaps;
    for (int level = 0; level < 4; ++level) {
      if (level) Key(&window.view, Qt::Key_Plus);
      WaitFor([&] { return window.AllTilesDrawn(); }, kWaitMs);
    }
    worst = std::max(worst, gaps.LongestMs());
    tiles += server.Requests();
  }
  state.counters["max_stall_ms"] = worst;
  state.counters["tiles_fetched"] = double(tiles) / double(state.iterations());
}

void BM_DiskCacheTileOnScreen(benchmark::State& state) {
  App();  // before the tile server's socket
  QTemporaryDir cache;
  auto server = std::make_unique<TileServer>();
  const MapSetup setup = Online(*server, cache.path());
  {
    MapWindow first(&setup, {1000, 700});
    first.WaitForTiles();
  }
  // The server's port is closed now: every tile comes from the disk cache.
  server.reset();
  double firstMs = 0, allMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<MapWindow>(nullptr, QSize(1000, 700));
    state.ResumeTiming();
    const auto start = Clock::now();
    window->view.SetMap(setup);
    window->view.repaint();  // the first paint asks for the tiles
    WaitFor([&] { return window->view.Layer()->AnyArrived(); }, kWaitMs);
    firstMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    WaitFor(
        [&] {
          window->view.repaint();
          return window->AllTilesDrawn();
        },
        kWaitMs);
    allMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["first_tile_ms"] = firstMs / double(state.iterations());
  state.counters["all_tiles_ms"] = allMs / double(state.iterations());
}

// The track of a full memory simplified for one zoom level, as the view does
// the first time it shows that level.
void BM_SimplifyForZoom(benchmark::State& state) {
  std::vector<maps::WorldPoint> points;
  std::vector<uint8_t> bands;
  for (const ReportPoint& r : FullMemory()) {
    points.push_back(maps::ToWorld(r.latitude, r.longitude));
    bands.push_back(uint8_t(SpeedBand(r.speed)));
  }
  size_t kept = 0;
  for (auto _ : state) kept = maps::SimplifyTrack(points, bands, int(state.range(0))).size();
  state.counters["kept"] = double(kept);
}

}  // namespace

BENCHMARK(BM_SimplifyForZoom)->Arg(9)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StallWhileTilesArrive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiskCacheTileOnScreen)->Unit(benchmark::kMillisecond)->Iterations(10);
