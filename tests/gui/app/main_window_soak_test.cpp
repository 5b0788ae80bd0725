// A short shift on a bad cable, for the leak checker: the main window polls a
// controller that ignores every 7th request and corrupts every 9th reply
// frame a few hundred times, the diagnostics window opens and closes, the
// report viewer follows new reports and closes, the poll goes on, and the
// window ends. Under the address sanitizer a leak of any of them fails the
// program at its exit; here the windows are checked to have done their work.
// (bench_gui_soak is the long form, with the memory figures.)
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include "app/app_test_support.h"
#include "app/connection_monitor.h"
#include "common/gui_test_support.h"
#include "diagnostics/diagnostics_window.h"
#include "reports/report_window.h"
#include "reports/report_list_model.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

namespace {
constexpr int kLimitMs = 60000;  // sanitizer builds on a loaded machine are slow
constexpr int kPollMs = 5;
}  // namespace

class MainWindowSoakTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MessageBoxScript> boxes_;
  std::unique_ptr<orvanta::sim::PtyHost> host_;
  std::unique_ptr<DataDirectory> data_;
  std::unique_ptr<MainWindow> window_;
  int polls_ = 0;

  // Waits for `count` more polls of the main window.
  bool Polls(int count) {
    const int until = polls_ + count;
    return QTest::qWaitFor([&] { return polls_ >= until; }, kLimitMs);
  }

  // Waits until the tool window of type T opened from the main window has
  // closed and gone, and the poll runs again.
  template <class T>
  bool ToolGone() {
    return QTest::qWaitFor([&] { return !window_->findChild<T*>() && window_->PollRunning(); }, kLimitMs);
  }

 private slots:
  void init() {
    boxes_ = std::make_unique<MessageBoxScript>();
    orvanta::sim::Options options;
    options.reports = 500;
    options.unread = 20;
    options.liveIntervalMs = 300;
    options.silentEvery = 7;
    options.corruptEvery = 9;
    host_ = std::make_unique<orvanta::sim::PtyHost>(options);
    std::string error;
    QVERIFY2(host_->Start(&error), error.c_str());
    data_ = std::make_unique<DataDirectory>();
    window_ = ShowMainWindow(*data_, host_->DevicePath(), true);
    auto* monitor = window_->findChild<ConnectionMonitor*>();
    QVERIFY(monitor);
    // Before the start-up read ends: the poll starts at this pace.
    monitor->SetPollInterval(kPollMs);
    connect(monitor, &ConnectionMonitor::voiceReadyChanged, this, [this] { ++polls_; });
    QSignalSpy started(window_.get(), &MainWindow::startupFinished);
    QVERIFY(started.wait(kLimitMs));
  }
  void cleanup() {
    window_.reset();
    host_.reset();
    data_.reset();
    boxes_.reset();
  }

  void PollsToolWindowsAndPollsAgain() {
    QVERIFY(Polls(300));
    QVERIFY(window_->LinkUp());

    window_->OpenDiagnostics();
    DiagnosticsWindow* diagnostics = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((diagnostics = window_->findChild<DiagnosticsWindow*>()) && diagnostics->isVisible(), kLimitMs);
    QVERIFY(!window_->PollRunning());
    QTRY_VERIFY_WITH_TIMEOUT(diagnostics->LastStatus() && diagnostics->LastStats(), kLimitMs);
    diagnostics->reject();
    QVERIFY(ToolGone<DiagnosticsWindow>());

    window_->OpenReportViewer();
    ReportWindow* viewer = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((viewer = window_->findChild<ReportWindow*>()) && viewer->isVisible(), kLimitMs);
    viewer->findChild<QCheckBox*>(QStringLiteral("realTimeCheck"))->click();
    // The unread reports first, then at least three new ones.
    QTRY_VERIFY_WITH_TIMEOUT(viewer->Model()->rowCount() >= 23, kLimitMs);
    viewer->reject();
    QVERIFY(ToolGone<ReportWindow>());

    QVERIFY(Polls(100));
    QVERIFY(window_->LinkUp());
    QVERIFY(window_->close());
    QVERIFY(!window_->PollRunning());
  }
};

QTEST_MAIN(MainWindowSoakTest)
#include "main_window_soak_test.moc"
