// Pictures of the report viewer with a loaded track (on a map from a tile
// server of the test's own) and of its progress
// window. They go to $ORVANTA_SCREENSHOT_DIR when it is set (the project
// keeps them in docs/screenshots), else to a temporary directory.
//
//   ORVANTA_SCREENSHOT_DIR=$PWD/docs/screenshots QT_QPA_PLATFORM=offscreen
//   build/dev/tests/gui/gui_reports_report_screenshots_test
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "common/screenshot_file.h"
#include "common/tile_server.h"
#include "common/screenshot_language.h"
#include "reports/report_progress_dialog.h"
#include "reports/report_viewer_fixture.h"
#include "reports/speed_chart.h"
#include "reports/track_view.h"

using namespace orvanta;
using namespace orvanta::gui;

using namespace orvanta::gui::testing;

class ReportScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(InstallScreenshotLanguage()); }

  void ViewerWithALoadedTrack() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 2500;
    Viewer v(o);
    QVERIFY(v.Open(2));
    // The map from the test's own tile server (never a real one).
    TileServer tiles;
    tiles.SetPretty(true);
    MapSetup map;
    map.choice.online = maps::TileUrlTemplate::Parse(tiles.UrlTemplate().toStdString());
    map.choice.attribution = maps::kOpenStreetMapAttribution;
    v.dlg->SetMap(map);
    v.Child<QLineEdit>("countEdit")->setText(QStringLiteral("1500"));
    v.Click("lastReportsButton");
    if (ScreenshotLanguage() == orvanta::text::Language::kRussian)
      QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), QString::fromUtf8("Просмотр последних 1500 отчетов"), kLoadMs);
    else
      QTRY_VERIFY_WITH_TIMEOUT(v.dlg->windowTitle().contains(QStringLiteral("1500")), kLoadMs);
    v.dlg->List()->selectRow(40);
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->Chart()->SpeedPointCount(), int(v.Received().size()), kLoadMs);
    TrackView* track = v.dlg->Track();
    QTRY_VERIFY_WITH_TIMEOUT(track->TilesDrawn() > 0 && track->TilesDrawn() == int(track->Viewport().VisibleTiles().size()),
                             kLoadMs);
    QVERIFY_SCREENSHOT(*v.dlg, "report_viewer.png");
  }

  void ProgressWindow() {
    QWidget viewer;
    auto* progress = new ReportProgressDialog(&viewer);
    progress->Step(11600, 29124);
    progress->show();
    QVERIFY(QTest::qWaitForWindowExposed(progress));
    QVERIFY_SCREENSHOT(*progress, "report_progress.png");
    progress->Finish();
  }
};

QTEST_MAIN(ReportScreenshotsTest)
#include "report_screenshots_test.moc"
