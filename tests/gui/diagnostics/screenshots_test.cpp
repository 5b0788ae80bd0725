// Renders the diagnostics window (live, against the simulated controller,
// with its charts open, with its map from a tile server of the test's own) and the audio test dialog to PNG files. The files go
// to $ORVANTA_SCREENSHOT_DIR when it is set (docs/screenshots for the
// documentation), otherwise to a temporary folder, so the test run checks
// that the windows render without touching the source tree. For the
// documentation, from the source folder:
//   ORVANTA_SCREENSHOT_DIR=docs/screenshots QT_QPA_PLATFORM=offscreen
//   build/dev/tests/gui/gui_diagnostics_screenshots_test
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "common/gui_test_support.h"
#include "common/tile_server.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "diagnostics/diagnostics_charts.h"
#include "diagnostics/audio_test_dialog.h"
#include "diagnostics/diagnostics_window.h"
#include "diagnostics/position_map.h"
#include "widgets/filtered_edit.h"

using namespace orvanta;
using namespace orvanta::gui;

using orvanta::gui::testing::InstallScreenshotLanguage;
using orvanta::gui::testing::SimulatedController;

class ScreenshotsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QVERIFY(InstallScreenshotLanguage());
  }

  void DiagnosticsWindowScreenshot() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    DiagnosticsWindow dlg(sim.Link(), true, 5, false);
    dlg.SetLastPhone(QStringLiteral("+79161234567"));
    dlg.show();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.LastStatus() && dlg.LastStats(), 20000);
    QVERIFY_SCREENSHOT(dlg, "diagnostics.png");
    dlg.findChild<QPushButton*>(QStringLiteral("chartsButton"))->click();
    // A few turns, so the charts have lines.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.History().Samples().size() >= 4, 30000);
    QVERIFY_SCREENSHOT(dlg, "diagnostics-charts.png");
    dlg.findChild<QPushButton*>(QStringLiteral("chartsButton"))->click();
    // The position on a map from the test's own tile server, with the
    // notice a first online map shows.
    orvanta::gui::testing::TileServer tiles;
    tiles.SetPretty(true);
    MapSetup setup;
    setup.choice.online = maps::TileUrlTemplate::Parse(tiles.UrlTemplate().toStdString());
    setup.choice.attribution = maps::kOpenStreetMapAttribution;
    setup.choice.askFirst = true;
    dlg.SetMap(setup);
    dlg.findChild<QPushButton*>(QStringLiteral("mapButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.Map()->Position() && dlg.Map()->TilesDrawn() ==
                                 int(dlg.Map()->Viewport().VisibleTiles().size()), 30000);
    QVERIFY_SCREENSHOT(dlg, "diagnostics-map.png");
    dlg.reject();
  }

  void AudioTestDialogScreenshot() {
    AudioTestDialog dlg;
    dlg.NumberEdit()->setText(QStringLiteral("79161234567"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY_SCREENSHOT(dlg, "audio-test.png");
  }
};

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
