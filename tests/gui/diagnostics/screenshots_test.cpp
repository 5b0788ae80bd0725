// Renders the diagnostics window (live, against the simulated controller,
// with its charts open) and the audio test dialog to PNG files. The files go
// to $ORVANTA_SCREENSHOT_DIR when it is set (docs/screenshots for the
// documentation), otherwise to a temporary folder, so the test run checks
// that the windows render without touching the source tree. For the
// documentation, from the source folder:
//   ORVANTA_SCREENSHOT_DIR=docs/screenshots QT_QPA_PLATFORM=offscreen
//   build/dev/tests/gui/gui_diagnostics_screenshots_test
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/gui_test_support.h"
#include "common/screenshot_language.h"
#include "diagnostics/diagnostics_charts.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "widgets/filtered_edit.h"

using namespace orvanta;
using namespace orvanta::gui;

using orvanta::gui::testing::InstallScreenshotLanguage;
using orvanta::gui::testing::SimulatedController;

class ScreenshotsTest : public QObject {
  Q_OBJECT
  QTemporaryDir temporary_;
  QDir folder_;

  void Save(QWidget& window, const char* name) {
    const QString path = folder_.filePath(QString::fromLatin1(name));
    QVERIFY2(window.grab().save(path), qPrintable(path));
    QVERIFY(QPixmap(path).width() > 100);
  }

 private slots:
  void initTestCase() {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QVERIFY(InstallScreenshotLanguage());
    const QByteArray target = qgetenv("ORVANTA_SCREENSHOT_DIR");
    folder_ = QDir(target.isEmpty() ? temporary_.path() : QString::fromLocal8Bit(target));
    QVERIFY(folder_.mkpath(QStringLiteral(".")));
  }

  void DiagnosticsWindowScreenshot() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    DiagnosticsWindow dlg(sim.Link(), true, 5, false);
    dlg.SetLastPhone(QStringLiteral("+79161234567"));
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.LastStatus() && dlg.LastStats(), 20000);
    Save(dlg, "diagnostics.png");
    dlg.findChild<QPushButton*>(QStringLiteral("chartsButton"))->click();
    // A few turns, so the charts have lines.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.History().Samples().size() >= 4, 30000);
    Save(dlg, "diagnostics-charts.png");
    dlg.reject();
  }

  void AudioTestDialogScreenshot() {
    AudioTestDialog dlg;
    dlg.NumberEdit()->setText(QStringLiteral("79161234567"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    Save(dlg, "audio-test.png");
  }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
