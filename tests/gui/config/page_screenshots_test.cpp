// Each page rendered alone with a typical record. With ORVANTA_SCREENSHOT_DIR
// set, the pictures are saved there as page-<name>.png (docs/screenshots).
#include <QTest>

#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "config_pages_fixture.h"

using namespace orvanta;
using namespace orvanta::gui;

using namespace orvanta::gui::testing;

class PageScreenshotsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(InstallScreenshotLanguage()); }

  void RenderEveryPage() {
    ConfigPages set;
    DeviceConfig record = TypicalRecord();
    record.Hw_Mode |= 1u << 15;  // a fuel sensor, to show what it locks
    LoadAllPages(set.pages, record, 4);
    set.pages.general->SetPasswordState(QStringLiteral("1234"));
    set.pages.gprs->ShowGprsWarning(true);
    const std::pair<ConfigPage*, const char*> pages[] = {
        {set.pages.general, "general"}, {set.pages.inputs, "inputs"}, {set.pages.logging, "logging"},
        {set.pages.gprs, "gprs"},       {set.pages.sms, "sms"},       {set.pages.voice, "voice"}};
    for (auto [page, name] : pages) {
      page->setParent(nullptr);
      page->resize(page->sizeHint().expandedTo(QSize(700, 0)));
      page->show();
      QVERIFY(QTest::qWaitForWindowExposed(page));
      QVERIFY_SCREENSHOT(*page, QStringLiteral("page-%1.png").arg(QLatin1String(name)));
      page->setParent(&set.Host());
    }
  }
};

QTEST_MAIN(PageScreenshotsTest)
#include "page_screenshots_test.moc"
