// A full-memory download (29124 reports) against the simulated controller
// paced to 57600 baud, once through the report window (the "last N" request
// of ReportWindow: one job on the link service's exchange thread, the handoff
// to the window thread, sorted insertion, the list, the track and the chart) and once as the command line does it
// (the download into a plain array). `window_over_cli` is the ratio of the
// two; the line's own time dominates both.
//
//   bench_report_window_download      (about four minutes)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "link/link_service.h"
#include "link/serial/link_engine.h"
#include "paced_device.h"
#include "reports/report_window.h"
#include "session/controller_session.h"
#include "reports/report_download.h"
#include "reports/report_list_model.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;

namespace {
constexpr uint32_t kBaud = 57600;
// The most reports a download asks for: a full memory but the write pointer's
// own slot, which a start index cannot name without doubt.
constexpr int kMemory = 29123;
using Clock = std::chrono::steady_clock;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_report_window_download";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// A paced simulated controller holding a full memory, and the channel to it.
struct Line {
  std::unique_ptr<orvanta::sim::PtyHost> host;
  std::unique_ptr<orvanta::ControllerSession> session;
  LinkEngine* port = nullptr;

  Line() {
    orvanta::sim::Options options;
    options.baud = kBaud;
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    host->Start();
    orvanta::ControllerSession::Options sessionOptions;
    sessionOptions.device = std::make_unique<bench::PacedDevice>(MakeSerialDevice(), kBaud);
    session = std::make_unique<orvanta::ControllerSession>(std::move(sessionOptions));
    port = &session->Engine();
    session->Open(host->DevicePath());
    // One exchange first, so neither run pays for the session's start.
    port->Transact(1000, kMaskStatus, false, false);
  }
};

double CliSeconds() {
  Line line;
  std::vector<ReportPoint> points;
  ReportDownloadSink sink;
  sink.onBlock = [&](const ReportPoint* p, size_t n) { points.insert(points.end(), p, p + n); };
  sink.onClear = [&] { points.clear(); };
  ReportDownload download(*line.session, sink);
  const auto start = Clock::now();
  const bool ok = download.DownloadReports(kMemory);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return ok && points.size() == size_t(kMemory) ? seconds : -1;
}

// From the click on "Отобразить последние" to the title that ends the
// request, with every report in the list.
double WindowSeconds(int* rows) {
  App();
  Line line;
  orvanta::gui::LinkService link(std::move(line.session));
  ReportWindow dialog(link);
  dialog.SetTimeSettings(3, std::nullopt);
  dialog.show();
  dialog.findChild<QLineEdit*>(QStringLiteral("countEdit"))->setText(QString::number(kMemory));
  const QString done = QString::fromUtf8("Просмотр последних %1 отчетов").arg(kMemory);
  QEventLoop loop;
  QObject::connect(&dialog, &QWidget::windowTitleChanged, &loop, [&](const QString& title) {
    if (title == done) loop.quit();
  });
  const auto start = Clock::now();
  dialog.findChild<QPushButton*>(QStringLiteral("lastReportsButton"))->click();
  loop.exec();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  *rows = dialog.Model()->rowCount();
  dialog.done(0);
  return seconds;
}

void BM_FullMemoryWindowOverCli(benchmark::State& state) {
  for (auto _ : state) {
    const double cli = CliSeconds();
    int rows = 0;
    const double window = WindowSeconds(&rows);
    if (cli <= 0 || rows < kMemory - 100) state.SkipWithError("download failed");
    state.SetIterationTime(window);
    state.counters["cli_s"] = cli;
    state.counters["window_s"] = window;
    state.counters["window_over_cli"] = window / cli;
    state.counters["rows"] = rows;
  }
}

BENCHMARK(BM_FullMemoryWindowOverCli)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace
