// The firmware update dialog rendered against the simulated controller: idle
// with a suitable file, and in the middle of a transfer with its rate. Both
// directions of the line are paced to 57600 baud, so the rate and the time
// left are those a technician sees on a real line. With
// ORVANTA_SCREENSHOT_DIR set, the pictures are saved there
// (firmware-update.png, firmware-update-transfer.png).
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "common/gui_test_support.h"
#include "common/paced_device.h"
#include "common/screenshot_file.h"
#include "common/screenshot_language.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_update_dialog.h"
#include "link/serial/serial_device.h"
#include "session/controller_session.h"

using namespace orvanta;
using namespace orvanta::gui;
using testing::kLineLimitMs;

namespace {

constexpr uint32_t kBaud = 57600;

}  // namespace

class FirmwareUpdateScreenshotsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(testing::InstallScreenshotLanguage()); }

  void RenderIdleAndTransferring() {
    orvanta::sim::Options options;
    options.baud = kBaud;
    options.firmwareRestartDelayMs = 100;
    testing::SimulatedController sim(options);
    QVERIFY2(sim.Start(), sim.Error().c_str());
    testing::MessageBoxScript boxes;
    QTemporaryDir dir;
    std::vector<uint8_t> image(kFirmwareMaxBlocks * 128);
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13);
    const std::vector<uint8_t> file = MakeFirmwareImage(0x07140200u, 775000000u, image);
    // A folder as the user's own language would name it.
    const QString folder = QString::fromUtf8(
        testing::ScreenshotLanguage() == orvanta::text::Language::kRussian ? "Прошивки/Орванта" : "Firmware/Orvanta");
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString path = dir.filePath(folder + QStringLiteral("/ov-m07.20.prg"));
    std::ofstream(std::filesystem::path(path.toStdU16String()), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                              std::streamsize(file.size()));
    orvanta::ControllerSession::Options line;
    line.device = std::make_unique<testutil::PacedDevice>(MakeSerialDevice(), kBaud);
    auto session = std::make_unique<orvanta::ControllerSession>(std::move(line));
    QVERIFY(session->Open(sim.DevicePath()));
    LinkService link(std::move(session));
    FirmwareUpdateDialog dialog(link, path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* update = dialog.findChild<QPushButton*>(QStringLiteral("updateButton"));
    QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled(), kLineLimitMs);
    QVERIFY_SCREENSHOT(dialog, "firmware-update.png");

    // Grabbed once the transfer is about a third through; the window is
    // closed then (the rest of the transfer would take half a minute).
    bool grabbed = false;
    auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("progress"));
    connect(progress, &QProgressBar::valueChanged, &dialog, [&](int value) {
      if (grabbed || value < 35) return;
      grabbed = true;
      QVERIFY_SCREENSHOT(dialog, "firmware-update-transfer.png");
      dialog.reject();
    });
    QSignalSpy finished(&dialog, &FirmwareUpdateDialog::updateFinished);
    // On a starved machine a block may go unanswered and end the transfer
    // early; pressing the button again resumes it, as a technician would.
    for (int attempt = 1; attempt <= 3 && !grabbed; ++attempt) {
      QTRY_VERIFY_WITH_TIMEOUT(grabbed || update->isEnabled(), 10000);
      if (grabbed) break;
      update->click();
      QTRY_COMPARE_WITH_TIMEOUT(finished.count(), attempt, 60000);
    }
    QVERIFY(grabbed);
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), 10000);
  }
};

QTEST_MAIN(FirmwareUpdateScreenshotsTest)
#include "firmware_update_screenshots_test.moc"
