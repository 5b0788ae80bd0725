// The calibration dialog with two tables and the live reading of the
// simulated controller, and its two small dialogs. With
// ORVANTA_SCREENSHOT_DIR set, the pictures are saved there
// (calibration.png, calibration-new-table.png, calibration-new-point.png).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "calibration/calibration_dialog.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "common/gui_test_support.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "common/temp_dir.h"
#include "config/field_groups.h"
#include "controller/operations.h"

using namespace orvanta;
using namespace orvanta::gui;
using testing::kLineLimitMs;

// Brings the calibration dialog and its two input dialogs to a presentable state and takes a
// picture of each. The data comes from two sides: the simulated controller is reconfigured through
// the link service, and a Calibrate.ini in a temporary directory supplies the tables. The
// controller's setup has to finish before the dialog opens, and the main picture waits until the
// dialog shows the controller's id and a reading.
class CalibrationScreenshotsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(testing::InstallScreenshotLanguage()); }

  void RenderTheDialogs() {
    testing::SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    testing::MessageBoxScript boxes;
    LinkService& link = sim.Link();
    {
      // The controller's AN1 and AN2 become fuel-level sensors.
      QSignalSpy configured(&link, &LinkService::finished);
      link.Submit([](orvanta::ControllerSession& session, JobControl&) {
        DeviceConfig config{};
        // A failed read returns 0, which arrives as the second argument of finished and fails the
        // check for a positive result below.
        if (ReadConfiguration(session.Engine(), &config, false) <= 0) return 0;
        HwModeGroup hw = GetHwMode(config);
        hw.fuelSensor[0] = hw.fuelSensor[1] = true;
        SetHwMode(&config, hw);
        return WriteConfiguration(session.Engine(), config);
      });
      QVERIFY(configured.wait(10000));
      QVERIFY(configured[0][1].toInt() > 0);
    }

    testutil::TempDir dir;
    // Two sections carry number 4, the id awaited below. The third carries 117, so it is not one
    // of the two tables in the picture.
    testutil::WriteAll(dir / "Calibrate.ini",
                       "[KMRobj=0004-0]\r\n0012=0.0\r\n0060=52.5\r\n0130=131.0\r\n0200=198.0\r\n0243=240.0\r\n"
                       "[KMRobj=0004-1]\r\n0020=0.0\r\n0240=400.0\r\n[KMRobj=0117-0]\r\n0100=50.0\r\n");
    // Declared after sim and therefore destroyed before it, so the dialog does not outlive the
    // link it was given.
    CalibrationDialog dialog(link, dir.path());
    dialog.resize(1100, 560);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLineEdit*>(QStringLiteral("idEdit"))->text(), QStringLiteral("4"), kLineLimitMs);
    auto* tables = dialog.findChild<QTableWidget*>(QStringLiteral("tableList"));
    tables->selectRow(0);
    dialog.findChild<QTableWidget*>(QStringLiteral("pointList"))->selectRow(2);
    // Without this wait the picture could be taken before a live value has replaced N=0.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QLabel*>(QStringLiteral("readingText"))->text() != QStringLiteral("N=0"), kLineLimitMs);
    QVERIFY_SCREENSHOT(dialog, "calibration.png");

    CalibrationTableDialog newTable(4, 1);
    newTable.show();
    QVERIFY(QTest::qWaitForWindowExposed(&newTable));
    QVERIFY_SCREENSHOT(newTable, "calibration-new-table.png");
    CalibrationPointDialog newPoint(187, 0.0);
    newPoint.show();
    QVERIFY(QTest::qWaitForWindowExposed(&newPoint));
    QVERIFY_SCREENSHOT(newPoint, "calibration-new-point.png");
  }
};

QTEST_MAIN(CalibrationScreenshotsTest)
#include "calibration_screenshots_test.moc"
