// The compare dialog for the documentation: the fields a write would change
// (a fleet profile, as the pages store it, against a controller's factory
// configuration: some rows are the pages' own rules), and the dialog when
// nothing would change. With ORVANTA_SCREENSHOT_DIR set the
// pictures are saved there (compare.png, compare-nothing.png).
#include <cstring>
#include <QTest>

#include "app/compare_dialog.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "config/page_rules.h"
#include "config/wire_blocks.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;

class CompareScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(testing::InstallScreenshotLanguage()); }

  void RenderChangesAndNothingToChange() {
    orvanta::sim::Options options;
    options.reports = 0;
    orvanta::sim::PtyHost factory{options};
    const DeviceConfig controller = factory.Inspect([](const orvanta::sim::Controller& c) { return c.Config(); });
    DeviceConfig profile = controller;
    profile.serverPort = 31337;
    profile.logDistance = 375;
    profile.sms1Period = 600;
    profile.logMaxPeriod = 120;
    std::memcpy(profile.apn, "fleet.apn", sizeof "fleet.apn");

    const std::vector<ProviderInfo> providers{BuiltInProvider()};
    CompareDialog changes(CompareRows(controller, AsCarriedByTheWire(StoredByThePages(profile, providers)), providers));
    QVERIFY_SCREENSHOT(changes, "compare.png");
    CompareDialog nothing(CompareRows(controller, controller, providers));
    QVERIFY_SCREENSHOT(nothing, "compare-nothing.png");
  }
};

QTEST_MAIN(CompareScreenshotsTest)
#include "compare_screenshots_test.moc"
