// The picture of "Проверка подключения" for the documentation: a machine with
// one adapter that ModemManager may probe, drawn into port-check.png when
// ORVANTA_SCREENSHOT_DIR is set (scripts/screenshots.sh), only drawn otherwise.
#include <QSignalSpy>
#include <QTest>

#include "app/port_check_dialog.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "doctor/fake_machine.h"
#include "platform/posix/linux_port_checks.h"

using namespace orvanta;
using namespace orvanta::gui;

class PortCheckScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  // The dialog and the findings in the picture's language.
  void initTestCase() { QVERIFY(orvanta::gui::testing::InstallScreenshotLanguage()); }

  void PortCheckDialogScreenshot() {
    testutil::FakeMachine machine;
    machine.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0");
    machine.AddProcess(812, "ModemManager");
    const auto view = machine.ViewInDialout();
    PortCheckDialog dialog([view] { return orvanta::doctor::RunLinuxPortChecks(view, "/dev/ttyUSB0"); });
    QSignalSpy finished(&dialog, &PortCheckDialog::checksFinished);
    QVERIFY(finished.wait(10000));
    dialog.resize(760, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY_SCREENSHOT(dialog, "port-check.png");
  }
};

QTEST_MAIN(PortCheckScreenshotsTest)
#include "port_check_screenshots_test.moc"
