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
#include "config/field_groups.h"
#include "config/page_rules.h"
#include "config/text_fields.h"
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
    DeviceConfig controller = factory.Inspect([](const orvanta::sim::Controller& c) { return c.Config(); });
    // What a controller set up by hand may hold: a fuel sensor on IN5 with
    // the input's edges off, and replies to every SMS while commands come
    // from number 1 only. The pages write both their way.
    HwModeGroup hw = GetHwMode(controller);
    hw.fuelSensor[0] = true;
    SetHwMode(&controller, hw);
    LogGroup log = GetLog(controller);
    log.edges.rising[4] = log.edges.falling[4] = false;
    SetLog(&controller, log);
    SmsGroup sms = GetSms(controller);
    sms.commandSource = 1;
    sms.replyMode = 2;
    SetSms(&controller, sms);
    SetPhone(&controller, PhoneField::SmsNumber1, "79001112233");
    DeviceConfig profile = controller;
    profile.serverPort = 31337;
    profile.logDistance = 375;
    profile.sms1Period = 600;
    profile.logMaxPeriod = 120;
    std::memcpy(profile.apn, "fleet.apn", sizeof "fleet.apn");

    const std::vector<ProviderInfo> providers{BuiltInProvider()};
    CompareDialog changes(CompareRows(controller, AsCarriedByTheWire(StoredByThePages(profile, providers)), providers));
    QVERIFY_SCREENSHOT(changes, "compare.png");
    CompareDialog nothing(CompareRows(profile, profile, providers));
    QVERIFY_SCREENSHOT(nothing, "compare-nothing.png");
  }
};

QTEST_MAIN(CompareScreenshotsTest)
#include "compare_screenshots_test.moc"
