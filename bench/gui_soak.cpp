// A shift on a bad cable, shortened: the main window polls a simulated
// controller that ignores every 7th request and corrupts every 9th reply
// frame; then, cycle after cycle, the diagnostics window runs for a while,
// the report viewer follows new reports in real time, and the main window
// polls again. The resident memory (and the heap in use) is printed every
// 1000 polls and every 10 s while a tool window is open.
//
// Target: flat after the first 1000 polls, and from one cycle to the next
// (the first opening of each window loads what every later one shares:
// fonts, styles, the charts), under 1 MB of allocator noise.
//
//   bench_gui_soak [--polls N] [--poll-ms MS] [--cycles N] [--diagnostics-s S]
//                  [--following-s S] [--polls-between N]
//                  [--drop-every N] [--corrupt-every N] [--teardown 0|1]
//
// The poll runs every --poll-ms (default 5 ms) instead of the program's
// 750 ms, so that thousands of polls take minutes. Exits with 1 when the
// memory grew by the limit or more, or when a window did not come up.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>

#include "app/connection_monitor.h"
#include "app/main_window.h"
#include "common/temp_dir.h"
#include "diagnostics/diagnostics_window.h"
#include "exchange_log/exchange_log.h"
#include "link/link_service.h"
#include "reports/report_window.h"
#include "reports/report_list_model.h"
#include "sim/pty_host.h"
#include "widgets/message_box.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
constexpr long kLimitKb = 1024;

struct Settings {
  int polls = 5000;
  int pollMs = 5;
  int cycles = 3;
  int diagnosticsSeconds = 30;
  int followingSeconds = 30;
  int pollsBetween = 1000;
  uint32_t dropEvery = 7;
  uint32_t corruptEvery = 9;
  // False: the process ends without closing the windows, so that a heap
  // profiler lists everything held at the end as leaked (two runs of
  // different lengths then differ by what grows).
  bool teardown = true;
};

bool ParseArguments(int argc, char** argv, Settings* settings) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (name == "--polls") settings->polls = value;
    else if (name == "--poll-ms") settings->pollMs = value;
    else if (name == "--cycles") settings->cycles = value;
    else if (name == "--diagnostics-s") settings->diagnosticsSeconds = value;
    else if (name == "--following-s") settings->followingSeconds = value;
    else if (name == "--polls-between") settings->pollsBetween = value;
    else if (name == "--drop-every") settings->dropEvery = uint32_t(value);
    else if (name == "--corrupt-every") settings->corruptEvery = uint32_t(value);
    else if (name == "--teardown") settings->teardown = value != 0;
    else return false;
  }
  return argc % 2 == 1 && settings->polls >= 1000 && settings->cycles >= 2;
}

// Resident memory (from /proc/self/statm), the allocator's bytes in use and
// those it keeps free (freed, not yet given back to the system).
struct Memory {
  long residentKb = 0;
  long heapKb = 0;
  long freeKb = 0;
};

Memory MemoryNow() {
  long size = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  const struct mallinfo2 heap = mallinfo2();
  return {resident * (sysconf(_SC_PAGESIZE) / 1024), long((heap.uordblks + heap.hblkhd) / 1024),
          long(heap.fordblks / 1024)};
}

// Runs the event loop until `done` holds or `timeoutMs` has passed.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer check;
  check.setInterval(10);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() >= timeoutMs) loop.quit();
  });
  check.start();
  if (!done()) loop.exec();
  return done();
}

class Soak {
 public:
  Soak(const Settings& settings, const orvanta::ExchangeLog& log) : settings_(settings), log_(log) {
    clock_.start();
  }

  static void PrintHeader() {
    std::printf("%-12s %7s %8s %9s %9s %9s %10s %10s %6s\n", "phase", "count", "seconds", "rss_kb", "heap_kb",
                "free_kb", "rss_grew", "heap_grew", "log");
  }
  // One line of the table; `baseline` is the figure growth is counted from.
  // `log`: the entries the session's exchange log holds (a ring that fills
  // up to its capacity, then stays).
  void Print(const char* phase, long count, const Memory& baseline) {
    const Memory now = MemoryNow();
    std::printf("%-12s %7ld %8.1f %9ld %9ld %9ld %+10ld %+10ld %6zu\n", phase, count, clock_.elapsed() / 1000.0,
                now.residentKb, now.heapKb, now.freeKb, now.residentKb - baseline.residentKb,
                now.heapKb - baseline.heapKb, log_.Size());
    std::fflush(stdout);
  }

  // The main window's polls, counted by their results on the GUI thread;
  // a line every 1000. The first 1000 polls of the run set the baseline.
  bool Poll(MainWindow& window, const char* phase, int polls) {
    auto* monitor = window.findChild<orvanta::gui::ConnectionMonitor*>();
    int counted = 0;
    const auto connection = QObject::connect(monitor, &orvanta::gui::ConnectionMonitor::voiceReadyChanged, [&] {
      ++counted;
      ++polls_;
      if (polls_ == 1000) baseline_ = MemoryNow();
      if (polls_ % 1000 == 0) Print(phase, polls_, baseline_);
    });
    // A poll takes milliseconds; one that is dropped, the status read's 100 ms.
    const bool done = SpinUntil([&] { return counted >= polls; }, polls * 1000);
    QObject::disconnect(connection);
    return done;
  }

  // A tool window opened from the main window runs for `seconds`, a line
  // every 10 s, and is closed again.
  template <class Tool>
  bool RunTool(MainWindow& window, const char* phase, int seconds, const std::function<void(Tool&)>& start) {
    Tool* tool = nullptr;
    if (!SpinUntil([&] { return (tool = window.findChild<Tool*>()) != nullptr && tool->isVisible(); }, 10000))
      return false;
    start(*tool);
    for (int elapsed = 10; elapsed <= seconds; elapsed += 10) {
      SpinUntil([] { return false; }, 10000);
      Print(phase, elapsed, baseline_);
    }
    tool->reject();
    return SpinUntil([&] { return window.findChild<Tool*>() == nullptr && window.PollRunning(); }, 10000);
  }

  const Memory& Baseline() const { return baseline_; }

 private:
  Settings settings_;
  const orvanta::ExchangeLog& log_;
  QElapsedTimer clock_;
  long polls_ = 0;
  Memory baseline_;
};

int Run(const Settings& settings) {
  orvanta::sim::Options options;
  options.reports = 3000;
  options.unread = 100;
  options.liveIntervalMs = 1000;  // new reports for the real-time following
  options.silentEvery = settings.dropEvery;
  options.corruptEvery = settings.corruptEvery;
  orvanta::sim::PtyHost host(options);
  std::string error;
  if (!host.Start(&error)) {
    std::fprintf(stderr, "no simulated controller: %s\n", error.c_str());
    return 1;
  }
  testutil::TempDir data;
  StartOptions start;
  start.dataDirectory = data.path();
  start.port = host.DevicePath();
  start.connectAtStart = true;
  MainWindow window(start);
  window.findChild<orvanta::gui::ConnectionMonitor*>()->SetPollInterval(settings.pollMs);
  window.show();
  if (!SpinUntil([&] { return window.PollRunning(); }, 60000)) {
    std::fprintf(stderr, "the start-up read did not end\n");
    return 1;
  }

  std::printf("every %d ms, every %u. request dropped, every %u. reply corrupted\n", settings.pollMs,
              settings.dropEvery, settings.corruptEvery);
  Soak::PrintHeader();
  Soak soak(settings, window.Link().Session().Log());
  bool ok = soak.Poll(window, "polls", settings.polls);
  const Memory afterPolls = MemoryNow();

  // At the end of each cycle the allocator is also made to give back what
  // it keeps free (malloc_trim): the windows' large blocks, freed when they
  // close, may stay with it and make the resident figure jump by megabytes
  // from cycle to cycle; what remains after the trim is what is still used.
  Memory afterFirstCycle;
  Memory end;
  int rows = 0;
  for (int cycle = 1; ok && cycle <= settings.cycles; ++cycle) {
    window.OpenDiagnostics();
    ok = soak.RunTool<DiagnosticsWindow>(window, "diagnostics", settings.diagnosticsSeconds, [](DiagnosticsWindow&) {});
    window.OpenReportViewer();
    ok = ok && soak.RunTool<ReportWindow>(window, "following", settings.followingSeconds, [&](ReportWindow& viewer) {
      viewer.findChild<QCheckBox*>(QStringLiteral("realTimeCheck"))->click();
      QObject::connect(viewer.Model(), &QAbstractItemModel::rowsInserted, [&] { rows = viewer.Model()->rowCount(); });
    });
    ok = ok && soak.Poll(window, "polls", settings.pollsBetween);
    const Memory kept = MemoryNow();
    malloc_trim(0);
    end = MemoryNow();
    std::printf("cycle %d: the viewer listed %d reports; RSS %ld KB, %ld KB after the trim\n", cycle, rows,
                kept.residentKb, end.residentKb);
    if (cycle == 1) afterFirstCycle = end;
  }
  if (!ok) {
    std::fprintf(stderr, "a window did not come up or close in time\n");
    return 1;
  }
  const long polled = afterPolls.residentKb - soak.Baseline().residentKb;
  const long cycled = std::max(end.residentKb - afterFirstCycle.residentKb, end.heapKb - afterFirstCycle.heapKb);
  std::printf("polls 1000 to %d: RSS %+ld KB (heap %+ld KB)\n", settings.polls, polled,
              afterPolls.heapKb - soak.Baseline().heapKb);
  std::printf("the first cycle: RSS after the trim %+ld KB (heap %+ld KB)\n",
              afterFirstCycle.residentKb - afterPolls.residentKb, afterFirstCycle.heapKb - afterPolls.heapKb);
  std::printf("cycles 2 to %d: RSS after the trim %+ld KB (heap %+ld KB); limit %ld KB\n", settings.cycles,
              end.residentKb - afterFirstCycle.residentKb, end.heapKb - afterFirstCycle.heapKb, kLimitKb);
  const uint32_t requests = host.Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
  std::printf("the controller took %u requests\n", requests);
  const int status = polled < kLimitKb && cycled < kLimitKb ? 0 : 1;
  if (!settings.teardown) {
    std::fflush(stdout);
    _exit(status);
  }
  window.close();
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArguments(argc, argv, &settings)) {
    std::fprintf(stderr,
                 "usage: %s [--polls N>=1000] [--poll-ms MS] [--cycles N>=2] [--diagnostics-s S] "
                 "[--following-s S] [--polls-between N] [--drop-every N] [--corrupt-every N] [--teardown 0|1]\n",
                 argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The report viewer and the diagnostics window it opens draw no online map.
  if (!qEnvironmentVariableIsSet("ORVANTA_TILE_URL")) qputenv("ORVANTA_TILE_URL", "");
  // Every message box is answered at once, as a user who clicks OK.
  orvanta::gui::SetMessageBoxHandler([](orvanta::MessageIcon, const QString&, orvanta::gui::MessageButtons buttons) {
    return buttons == orvanta::gui::MessageButtons::Ok ? orvanta::gui::MessageAnswer::Ok
                                                       : orvanta::gui::MessageAnswer::Yes;
  });
  QApplication app(argc, argv);
  return Run(settings);
}
