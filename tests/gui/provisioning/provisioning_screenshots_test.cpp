// The production-line window in the middle of a run, for the documentation:
// three units set up and listed, the details of one of them, the fourth one
// being set up. With
// ORVANTA_SCREENSHOT_DIR set the picture is saved there (production-line.png);
// otherwise it is only rendered and checked.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "common/gui_test_support.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "provisioning/production_line_fixture.h"
#include "provisioning/provisioning_window.h"
#include "provisioning/run_display.h"
#include "provisioning/unit_table.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;

class ProvisioningScreenshotsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(InstallScreenshotLanguage()); }

  void RenderARunWithUnitsInTheTable() {
    constexpr int kLimitMs = 60000;
    MessageBoxScript boxes;
    ProductionLine line;
    std::vector<orvanta::sim::PtyHost*> units;
    for (const char* imei : {"356789012345671", "356789012345672", "356789012345673"})
      units.push_back(&line.Unit(imei));
    // The last one on a slow line: it is still being set up when drawn.
    orvanta::sim::Options slow;
    slow.baud = 2400;
    units.push_back(&line.Unit("356789012345674", slow));

    ProvisioningWindow window(line.MainLink(), line.DataDirectory());
    window.SetPortSource(line.Plug(units));
    Child<QSpinBox>(&window, "firstIdSpin")->setValue(1040);
    Child<QSpinBox>(&window, "lastIdSpin")->setValue(1199);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy finished(&window, &ProvisioningWindow::runFinished);
    Child<QPushButton>(&window, "startButton")->click();
    QTableWidget* table = window.Display().Table();
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() == 4 && table->item(3, UnitTable::kId), kLimitMs);

    // The details of a unit that is done, as a click on its row shows them.
    table->setCurrentCell(1, UnitTable::kResult);
    QVERIFY(!window.Display().Units().Details()->toPlainText().isEmpty());

    QVERIFY_SCREENSHOT(window, "production-line.png");

    window.Stop();
    QVERIFY(finished.wait(kLimitMs));
  }
};

QTEST_MAIN(ProvisioningScreenshotsTest)
#include "provisioning_screenshots_test.moc"
