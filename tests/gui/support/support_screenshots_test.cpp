// Renders the exchange log window (opened from the main window, live over
// the keep-alive poll of a simulated controller, with a corrupt and an
// unanswered request among the answered ones) and the support bundle's
// progress window while the reports download. The files go to
// $ORVANTA_SCREENSHOT_DIR when it is set (docs/screenshots, or
// docs/screenshots/en with ORVANTA_SCREENSHOT_LANG=en), otherwise to a
// temporary folder, so the test run checks that the windows render.
#include <QApplication>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_test_support.h"
#include "common/gui_test_support.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "sim/controller.h"
#include "support/exchange_log_model.h"
#include "support/exchange_log_window.h"
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support/support_bundle_dialog.h"
#endif

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::ExchangeResult;

namespace {

int Shown(const ExchangeLogWindow& window, ExchangeResult result) {
  int count = 0;
  const QAbstractItemModel& model = window.Model();
  for (int row = 0; row < model.rowCount(); ++row)
    if (model.data(model.index(row, 0), ExchangeLogModel::kResultRole).toInt() == int(result)) ++count;
  return count;
}

}  // namespace

class SupportScreenshotsTest : public QObject {
  Q_OBJECT
  QTemporaryDir temporary_;  // where the bundle is written
 private slots:
  void initTestCase() {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QVERIFY(InstallScreenshotLanguage());
  }

  void ExchangeLogWindow() {
    MessageBoxScript boxes;
    orvanta::sim::PtyHost host{orvanta::sim::Options{}};
    QVERIFY(host.Start());
    DataDirectory data;
    auto main = ShowMainWindow(data, host.DevicePath(), false);
    for (QAction* menu : main->menuBar()->actions())
      for (QAction* item : menu->menu()->actions())
        if (item->text() == QCoreApplication::translate("orvanta::gui::MainMenus", "Журнал обмена...")) item->trigger();
    orvanta::gui::ExchangeLogWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<orvanta::gui::ExchangeLogWindow*>(widget); found && found->isVisible())
        window = found;
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(*window, ExchangeResult::kAnswered) >= 4, 20000);
    // One reply damaged, one request ignored, then answers again.
    host.Modify([](orvanta::sim::Controller& c) { c.SetFaults(1, 0, 0, false); });
    QTRY_VERIFY_WITH_TIMEOUT(Shown(*window, ExchangeResult::kCorrupt) >= 1, 20000);
    host.Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 1, 0, false); });
    QTRY_VERIFY_WITH_TIMEOUT(Shown(*window, ExchangeResult::kTimedOut) >= 1, 20000);
    host.Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 0, 0, false); });
    const int answered = Shown(*window, ExchangeResult::kAnswered);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(*window, ExchangeResult::kAnswered) >= answered + 3, 20000);
    window->resize(980, 460);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->Refresh();
    QVERIFY_SCREENSHOT(*window, "exchange-log.png");
    window->close();
  }

#ifdef ORVANTA_SUPPORT_BUNDLE
  void SupportBundleProgress() {
    MessageBoxScript boxes;
    // A paced line, so that the download is caught halfway.
    orvanta::sim::Options options;
    options.baud = 57600;
    SimulatedController sim(options);
    QVERIFY2(sim.Start(), sim.Error().c_str());
    SupportBundleDialog dialog(sim.Link(), temporary_.filePath(QStringLiteral("orvanta-support-2024-05-01.zip")),
                            sim.DevicePath());
    QSignalSpy finished(&dialog, &SupportBundleDialog::bundleFinished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Some reports in, not all.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() || (dialog.CounterText().endsWith(QStringLiteral(" / 1000")) &&
                                                   !dialog.CounterText().contains(QStringLiteral(" 0 /"))),
                             60000);
    QVERIFY(!finished.count());
    QVERIFY_SCREENSHOT(dialog, "support-bundle-progress.png");
    QVERIFY(finished.count() || finished.wait(120000));
  }
#endif
};

QTEST_MAIN(SupportScreenshotsTest)
#include "support_screenshots_test.moc"
