// The desktop program's responsiveness against the simulated controller:
//  - MainWindowShown: from constructing the main window (settings, profiles,
//    port) to its first paint; the start-up read runs after that.
//  - EventLoopGapReadWrite: the longest the GUI thread goes without running
//    its event loop while the window polls, reads and writes (20 read/write
//    cycles with the poll running between them), measured by a 1 ms timer.
// Runs on Qt's offscreen platform; message boxes are answered at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "gui_bench_support.h"
#include "common/temp_dir.h"
#include "link/link_service.h"
#include "sim/pty_host.h"
#include "widgets/message_box.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
using Clock = std::chrono::steady_clock;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_gui_main_window";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    orvanta::gui::SetMessageBoxHandler([](orvanta::MessageIcon, const QString&, orvanta::gui::MessageButtons buttons) {
      return buttons == orvanta::gui::MessageButtons::Ok ? orvanta::gui::MessageAnswer::Ok
                                                         : orvanta::gui::MessageAnswer::Yes;
    });
    return new QApplication(argc, argv);
  }();
  return *application;
}

// Runs the event loop for `ms` milliseconds.
void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Notes when a widget is painted for the first time.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      at = Clock::now();
    }
    return false;
  }
  bool painted = false;
  Clock::time_point at;
};

using orvanta::bench::GapMeter;

struct Setup {
  orvanta::sim::PtyHost host{orvanta::sim::Options{}};
  testutil::TempDir data;
  Setup() { host.Start(); }
  StartOptions Options(bool connect) const {
    StartOptions options;
    options.dataDirectory = data.path();
    options.port = host.DevicePath();
    options.connectAtStart = connect;
    return options;
  }
};

void MainWindowShown(benchmark::State& state) {
  Application();
  Setup setup;
  for (auto _ : state) {
    FirstPaint paint;
    const auto start = Clock::now();
    auto window = std::make_unique<MainWindow>(setup.Options(true));
    window->installEventFilter(&paint);
    window->show();
    while (!paint.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.SetIterationTime(std::chrono::duration<double>(paint.at - start).count());
    // Let the start-up read finish before the window goes.
    QEventLoop done;
    QObject::connect(window.get(), &MainWindow::startupFinished, &done, &QEventLoop::quit);
    if (window->Selector().State() != orvanta::ProfileState::kController) done.exec();
    window->removeEventFilter(&paint);
  }
}
BENCHMARK(MainWindowShown)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void EventLoopGapReadWrite(benchmark::State& state) {
  Application();
  Setup setup;
  MainWindow window(setup.Options(true));
  window.show();
  QEventLoop started;
  QObject::connect(&window, &MainWindow::startupFinished, &started, &QEventLoop::quit);
  started.exec();
  constexpr int kCycles = 20;
  for (auto _ : state) {
    GapMeter meter;
    QElapsedTimer clock;
    clock.start();
    int good = 0;
    // Each command returns at once; its exchange ends on the link service's
    // thread while this loop keeps the window's events flowing.
    const auto finish = [&window] {
      while (window.Link().Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    for (int i = 0; i < kCycles; ++i) {
      window.ReadOperation();
      finish();
      good += window.Selector().State() == orvanta::ProfileState::kController ? 1 : 0;
      window.WriteOperation();
      finish();
      good += window.Selector().State() == orvanta::ProfileState::kController && !window.Selector().Modified() ? 1 : 0;
      Spin(200);  // the poll runs again between the cycles
    }
    state.counters["max_gap_ms"] = meter.LongestMs();
    state.counters["cycle_ms"] = double(clock.elapsed()) / kCycles - 200;
    state.counters["exchanges_ok"] = good;
  }
}
BENCHMARK(EventLoopGapReadWrite)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
