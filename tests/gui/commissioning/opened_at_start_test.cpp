// orvanta-setup started with --open commissioning against a simulated
// vehicle whose controller sends its reports to a server, with the
// program's default settings (which suspend the controller's GPRS when the
// link comes up): the commissioning window opens by itself once the
// controller answers, the run sends no suspension of its own, and the GSM
// step says that its TCP check was not made because of the program's
// suspension instead of failing.
#include <QTableWidget>
#include <QTest>

#include "app/app_test_support.h"
#include "commissioning/checks.h"
#include "commissioning/commissioning_window.h"
#include "common/gui_test_support.h"
#include "controller/operations.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using namespace orvanta::commissioning;

namespace {

constexpr int kLimitMs = 60000;  // a bound for a stuck window, never a wait of its own

uint32_t Suspensions(orvanta::sim::PtyHost& host) {
  return host.Inspect([](const orvanta::sim::Controller& c) { return c.Count().itemsByCode[kCodeSuspendGprs]; });
}

// The controller is set up to send its reports over GPRS to a server.
bool SendToServer(orvanta::sim::PtyHost& host) {
  ControllerSession session;
  if (!session.Open(host.DevicePath())) return false;
  DeviceConfig config{};
  if (session.Repeatable([&] { return ReadConfiguration(session.Engine(), &config, false); }) <= 0) return false;
  std::snprintf(config.apn, sizeof config.apn, "%s", "internet");
  config.serverIp = 0x0A000001;
  config.serverPort = 20100;
  return WriteConfiguration(session.Engine(), config) > 0;
}

}  // namespace

class OpenedAtStartTest : public QObject {
  Q_OBJECT

 private slots:
  // After the start-up read, or (without one) when the poll first finds the controller.
  void CommissioningOpensOnceTheControllerAnswers_data() {
    QTest::addColumn<bool>("connectAtStart");
    QTest::newRow("start-up read") << true;
    QTest::newRow("poll") << false;
  }
  void CommissioningOpensOnceTheControllerAnswers() {
    QFETCH(bool, connectAtStart);
    MessageBoxScript boxes;
    orvanta::sim::Options simOptions;
    simOptions.liveIntervalMs = 300;
    orvanta::sim::PtyHost host(simOptions);
    std::string error;
    QVERIFY2(host.Start(&error), error.c_str());
    QVERIFY(SendToServer(host));
    QCOMPARE(Suspensions(host), 0u);

    DataDirectory data;  // no settings file: the program's defaults
    StartOptions options;
    options.dataDirectory = data.Path();
    options.port = host.DevicePath();
    options.openWindow = StartWindow::kCommissioning;
    options.connectAtStart = connectAtStart;
    MainWindow window(options);
    window.show();
    QVERIFY(window.Settings().stopGprsMode);

    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<CommissioningWindow*>(), kLimitMs);
    auto* commissioning = window.findChild<CommissioningWindow*>();
    QTRY_VERIFY_WITH_TIMEOUT(commissioning->isVisible(), kLimitMs);
    QVERIFY(window.LinkUp());
    QVERIFY(!window.PollRunning());  // the window holds the poll
    // The main window asked for the suspension as the link came up.
    QVERIFY(Suspensions(host) >= 1);

    commissioning->Start();
    // Planned: the run's job holds the line from here on.
    QTRY_VERIFY_WITH_TIMEOUT(!commissioning->Record().steps.empty(), kLimitMs);
    const uint32_t before = Suspensions(host);
    QTRY_VERIFY_WITH_TIMEOUT(commissioning->Record().Find({StepKind::kGsm})->state != StepState::kWaiting, kLimitMs);
    const StepOutcome& gsm = *commissioning->Record().Find({StepKind::kGsm});
    QCOMPARE(gsm.state, StepState::kSkipped);
    QCOMPARE(QString::fromStdString(gsm.detail.pattern), QString::fromUtf8(kGprsSuspendedDetail));
    // The technician reads why, and what to do, in the step's row.
    auto* table = commissioning->findChild<QTableWidget*>(QStringLiteral("stepTable"));
    bool shown = false;
    for (int row = 0; row < table->rowCount(); ++row)
      shown = shown || table->item(row, 2)->text().contains(QString::fromStdString(gsm.detail.Shown()));
    QVERIFY(shown);
    QCOMPARE(Suspensions(host), before);

    commissioning->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!window.Link().Busy(), kLimitMs);
  }
};

QTEST_MAIN(OpenedAtStartTest)
#include "opened_at_start_test.moc"
