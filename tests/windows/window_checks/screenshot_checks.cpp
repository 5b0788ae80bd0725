// The pictures of the Windows program for the documentation
// (docs/screenshots/windows/): the main window after a read, the report
// viewer with a track on the map of the check's own tile server, and the
// firmware window with a file chosen, in the language of ORVANTA_CHECK_LANG,
// saved where ORVANTA_SCREENSHOT_DIR says (see common/screenshot_file.h).
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>

#include "check_registry.h"
#include "check_setup.h"
#include "common/message_box_script.h"
#include "common/screenshot_file.h"
#include "common/tile_server.h"
#include "common/widget_input.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_update_dialog.h"
#include "reports/report_list_model.h"
#include "reports/report_window.h"
#include "reports/speed_chart.h"
#include "reports/track_view.h"
#include "widgets/path_text.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::checks;
using namespace orvanta::gui::testing;

namespace {

// A firmware file the controller takes, in a folder named as the user's
// language would name it; the path for the settings.
std::string WriteFirmwareFile() {
  std::vector<uint8_t> image(kFirmwareMaxBlocks * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x07140200u, 775000000u, image);
  const std::filesystem::path folder = DataFolder() / FsPath(English() ? QStringLiteral("Firmware/Orvanta")
                                                                        : QString::fromUtf8("Прошивки/Орванта"));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "ov-m07.20.prg";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return QDir::toNativeSeparators(PathText(path)).toStdString();
}

}  // namespace

class ScreenshotChecks : public QObject {
  Q_OBJECT

 private slots:
  void DrawsTheWindows() {
    MessageBoxScript boxes;
    TileServer tiles;  // never a real one
    tiles.SetPretty(true);
    qputenv("ORVANTA_TILE_URL", tiles.UrlTemplate().toUtf8());
    WriteSettings(PortSetting(Port()) + kQuietSettings + "UpdFilePath=" + WriteFirmwareFile() + "\r\n");
    auto window = StartMainWindow();
    QVERIFY(WaitIdentified(*window));
    QVERIFY_SCREENSHOT(*window, QStringLiteral("main-window.png"));

    window->OpenReportViewer();
    auto* viewer = OpenedTool<ReportWindow>(*window);
    QVERIFY(viewer);
    Child<QLineEdit>(viewer, "countEdit")->setText(QStringLiteral("1500"));
    QTest::mouseClick(Child<QPushButton>(viewer, "lastReportsButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->Model()->rowCount(), 1500, kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!viewer->windowTitle().isEmpty() && viewer->PendingRequest() == kRequestNone, kLimitMs);
    viewer->List()->selectRow(40);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->Chart()->SpeedPointCount(), 1500, kLimitMs);
    TrackView* track = viewer->Track();
    QTRY_VERIFY_WITH_TIMEOUT(
        track->TilesDrawn() > 0 && track->TilesDrawn() == int(track->Viewport().VisibleTiles().size()), kLimitMs);
    QVERIFY_SCREENSHOT(*viewer, QStringLiteral("report_viewer.png"));
    viewer->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<ReportWindow*>(), kLimitMs);

    window->OpenFirmwareUpdate();
    auto* firmware = OpenedTool<FirmwareUpdateDialog>(*window);
    QVERIFY(firmware);
    QTRY_VERIFY_WITH_TIMEOUT(Child<QPushButton>(firmware, "updateButton")->isEnabled(), kLimitMs);
    QVERIFY_SCREENSHOT(*firmware, QStringLiteral("firmware-update.png"));
    firmware->reject();
    QVERIFY2(boxes.Count() == 0, qPrintable(boxes.Texts().join(QLatin1Char('|'))));
  }
};

ORVANTA_WINDOW_CHECKS(ScreenshotChecks);

#include "screenshot_checks.moc"
