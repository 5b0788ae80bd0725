// The tool windows opened from the main window: the diagnostics window's
// live values and an output switched from it, the firmware update of a file
// at a Cyrillic path, the calibration window's tables in "Calibrate.ini",
// the support bundle, and the report viewer's map drawn from a tile server
// of the check's own.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "calibration/calibration_dialog.h"
#include "calibration/calibration_point_dialog.h"
#include "calibration/calibration_table_dialog.h"
#include "check_registry.h"
#include "check_setup.h"
#include "common/message_box_script.h"
#include "common/modal_answers.h"
#include "common/tile_server.h"
#include "common/widget_input.h"
#include "diagnostics/diagnostics_window.h"
#include "diagnostics/value_label.h"
#include "firmware/firmware_update_dialog.h"
#include "maps/map_setup.h"
#include "peer.h"
#include "reports/report_list_model.h"
#include "reports/report_window.h"
#include "reports/track_view.h"
#include "widgets/path_text.h"
#ifdef ORVANTA_SUPPORT_BUNDLE
#include "support/save_path.h"
#include "support/support_bundle_dialog.h"
#endif

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::checks;
using namespace orvanta::gui::testing;

namespace {

// The menu item of the main window called `text`.
QAction* MenuItem(MainWindow& window, const QString& text) {
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
  return nullptr;
}

}  // namespace

class ToolChecks : public QObject {
  Q_OBJECT

 private slots:
  // Told "firmware": the file's path for the program (a Cyrillic folder),
  // kept in the settings as the last firmware file. "updated" once the
  // window said the update succeeded; the Linux side compares what the
  // controller installed with the file.
  void UpdatesTheFirmware() {
    MessageBoxScript boxes;
    QVERIFY(Heard(QStringLiteral("firmware")));
    WriteSettings(PortSetting(Port()) + kQuietSettings + "UpdFilePath=" + Told(QStringLiteral("firmware")).toStdString() +
                  "\r\n");
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    window->OpenFirmwareUpdate();
    auto* dialog = OpenedTool<FirmwareUpdateDialog>(*window);
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &FirmwareUpdateDialog::updateFinished);
    auto* update = Child<QPushButton>(dialog, "updateButton");
    QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled(), kLimitMs);
    QTest::mouseClick(update, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 3 * kLimitMs);
    QCOMPARE(boxes.Texts(), QStringList{U("Обновление ПО выполнено успешно.")});
    QVERIFY(Tell(QStringLiteral("updated")));
    QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled(), kLimitMs);
    dialog->reject();
  }

  // A table of the controller's first sensor with three points, their
  // litres typed with a comma and with a point as the decimal separator;
  // "calibrated" once the window has closed. The Linux side compares the
  // data folder's "Calibrate.ini" with the Linux program's.
  void WritesCalibrationTables() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    window->OpenCalibration();
    auto* dialog = OpenedTool<CalibrationDialog>(*window);
    QVERIFY(dialog);

    ModalAnswers<CalibrationTableDialog> table;
    table.Then([](CalibrationTableDialog* tableDialog) {
      auto* id = Child<QLineEdit>(tableDialog, "idEdit");
      id->setFocus();
      id->selectAll();
      Type(id, QStringLiteral("4"));
      Child<QComboBox>(tableDialog, "sensorList")->setCurrentIndex(1);
      tableDialog->accept();
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "newTableButton"), Qt::LeftButton);
    QCOMPARE(table.Answered(), 1);
    QCOMPARE(int(dialog->Tables().Tables().size()), 1);

    ModalAnswers<CalibrationPointDialog> points;
    const struct {
      const char* reading;
      const char* litres;
    } typed[] = {{"0", "0"}, {"100", "12,5"}, {"255", "61.8"}};
    for (const auto& point : typed)
      points.Then([point](CalibrationPointDialog* pointDialog) {
        for (const auto& [name, text] : {std::pair{"readingEdit", point.reading}, std::pair{"litresEdit", point.litres}}) {
          auto* edit = Child<QLineEdit>(pointDialog, name);
          edit->setFocus();
          edit->selectAll();
          Type(edit, QString::fromLatin1(text));
        }
        pointDialog->accept();
      });
    for (int i = 0; i < 3; ++i) QTest::mouseClick(Child<QPushButton>(dialog, "newPointButton"), Qt::LeftButton);
    QCOMPARE(points.Answered(), 3);
    QCOMPARE(dialog->Tables().Tables()[0].PointCount(), 3);
    QTest::mouseClick(Child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<CalibrationDialog*>(), kLimitMs);
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
    QVERIFY(Tell(QStringLiteral("calibrated")));
  }

  // "Диагностика": the controller's live values arrive, and a click on
  // OUT3's label switches the output. Tells "switched" with the state asked
  // for ("1" on, "0" off), and waits to be told "followed".
  void ShowsTheControllerLiveAndSwitchesAnOutput() {
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    window->OpenDiagnostics();
    auto* diagnostics = OpenedTool<DiagnosticsWindow>(*window);
    QVERIFY(diagnostics);
    QTRY_VERIFY_WITH_TIMEOUT(diagnostics->LastStatus().has_value() && diagnostics->LastStats().has_value(), kLimitMs);
    QCOMPARE(Child<ValueLabel>(diagnostics, "flash")->text(), U("M25PE80"));
    QCOMPARE(Child<ValueLabel>(diagnostics, "fram")->text(), U("OK"));
    auto* box = Child<QCheckBox>(diagnostics, "out3");
    const bool was = box->isChecked();
    QTest::mouseClick(Child<QLabel>(diagnostics, "outLabel3"), Qt::LeftButton);
    QCOMPARE(box->isChecked(), !was);
    QVERIFY(Tell(QStringLiteral("switched"), was ? "0" : "1"));
    // The window stays open until the Linux side has seen the output follow.
    QVERIFY(Heard(QStringLiteral("followed")));
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
  }

  // "Сохранить отчет для поддержки..." into the shared folder's
  // "bundle.zip"; "bundled" once the window has told the outcome.
  void SavesTheSupportBundle() {
#ifndef ORVANTA_SUPPORT_BUNDLE
    QSKIP("built without the support bundle");
#else
    MessageBoxScript boxes;
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    SetSavePathChooser([](QWidget*, const QString&, const QString&, const QString&) {
      return SharedFile(QStringLiteral("bundle.zip"));
    });
    QAction* item = MenuItem(*window, U("Сохранить отчет для поддержки..."));
    QVERIFY(item);
    item->trigger();
    auto* dialog = OpenedTool<SupportBundleDialog>(*window);
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &SupportBundleDialog::bundleFinished);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1 || dialog->Outcome().has_value(), 3 * kLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, kLimitMs);
    SetSavePathChooser({});
    QVERIFY2(QFile::exists(SharedFile(QStringLiteral("bundle.zip"))), qPrintable(boxes.Texts()[0]));
    QVERIFY(Tell(QStringLiteral("bundled")));
#endif
  }

  // The report viewer's track on the map of a tile server the check runs
  // itself (never a real one): every tile of the view arrives, is drawn and
  // lands in the data folder's tile cache.
  void DrawsTheMapOfALocalTileServer() {
    MessageBoxScript boxes;
    TileServer server;
    QVERIFY(server.Listening());
    qputenv("ORVANTA_TILE_URL", server.UrlTemplate().toUtf8());
    WriteSettings(PortSetting(Port()) + kQuietSettings);
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    window->OpenReportViewer();
    auto* viewer = OpenedTool<ReportWindow>(*window);
    QVERIFY(viewer);
    Child<QLineEdit>(viewer, "countEdit")->setText(QStringLiteral("200"));
    QTest::mouseClick(Child<QPushButton>(viewer, "lastReportsButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->Model()->rowCount(), 200, kLimitMs);
    TrackView* track = viewer->Track();
    QTRY_VERIFY_WITH_TIMEOUT(!track->Viewport().VisibleTiles().empty(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          track->repaint();
          return track->TilesDrawn() == int(track->Viewport().VisibleTiles().size());
        }(),
        kLimitMs);
    QVERIFY(server.Requests() > 0);
    const QDir cache(QDir(PathText(DataFolder())).filePath(QString::fromLatin1(kTileCacheFolder)));
    QTRY_VERIFY_WITH_TIMEOUT(!cache.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), kLimitMs);
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
  }
};

ORVANTA_WINDOW_CHECKS(ToolChecks);

#include "tool_checks.moc"
