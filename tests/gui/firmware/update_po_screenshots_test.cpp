// The firmware update dialog rendered against the simulated controller: idle
// with a suitable file, and in the middle of a transfer with its rate. With
// ORVANTA_SCREENSHOT_DIR set, the pictures are saved there
// (firmware-update.png, firmware-update-transfer.png).
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "common/gui_test_support.h"
#include "common/screenshot_language.h"
#include "firmware/firmware_image.h"
#include "firmware/update_po_dlg.h"

using namespace orvanta::gui;

// One pass through a real update gives both pictures: the first before the button is pressed, the
// second from inside the progress signal.
class UpdatePOScreenshotsTest : public QObject {
  Q_OBJECT
 private:
  // The window is rendered and checked even when no folder is set, so the test is of use without
  // saving. The folder must exist already, as save() does not create it. A failed check returns
  // only from this helper.
  static void Save(QWidget& window, const char* name) {
    const QPixmap picture = window.grab();
    QVERIFY(!picture.isNull());
    const QString dir = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(picture.save(QDir(dir).filePath(QString::fromLatin1(name))));
  }

 private slots:
  // Runs before the rendering test, so the language is in place when the dialog builds its texts.
  void initTestCase() { QVERIFY(testing::InstallScreenshotLanguage()); }

  void RenderIdleAndTransferring() {
    ovdrv::sim::Options options;
    options.firmwareRestartDelayMs = 100;
    testing::SimulatedController sim(options);
    QVERIFY2(sim.Start(), sim.Error().c_str());
    testing::MessageBoxScript boxes;
    QTemporaryDir dir;
    // The largest image makes the transfer long enough to be caught on the way.
    std::vector<uint8_t> image(OVDRV_FIRMWARE_MAX_BLOCKS * 128);
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13);
    // The bytes 07 and 14 hex = 20 give m07.20, the version in the file name below.
    const std::vector<uint8_t> file = OVDRV_MakeFirmwareImage(0x07140200u, 775000000u, image);
    // A folder as the user's own language would name it.
    const QString folder = QString::fromUtf8(
        testing::ScreenshotLanguage() == orvanta::text::Language::kRussian ? "Прошивки/Орванта" : "Firmware/Orvanta");
    // Creates both levels of the folder; the output stream would not create them.
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString path = dir.filePath(folder + QStringLiteral("/ov-m07.20.prg"));
    // Going through UTF-16 keeps the Cyrillic folder name intact whatever the 8-bit encoding is.
    std::ofstream(std::filesystem::path(path.toStdU16String()), std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                              std::streamsize(file.size()));
    CUpdatePODlg dialog(sim.Link(), path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* update = dialog.findChild<QPushButton*>(QStringLiteral("updateButton"));
    QTRY_VERIFY(update->isEnabled());
    Save(dialog, "firmware-update.png");

    // Grabbed once the transfer is about a third through.
    bool grabbed = false;
    auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("progress"));
    connect(progress, &QProgressBar::valueChanged, &dialog, [&](int value) {
      // The value can step over 35, hence the comparison; the flag keeps later steps from taking
      // the picture again.
      if (grabbed || value < 35) return;
      grabbed = true;
      Save(dialog, "firmware-update-transfer.png");
    });
    QSignalSpy finished(&dialog, &CUpdatePODlg::updateFinished);
    update->click();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // The update can end without the bar ever reaching 35, and then there is no second picture.
    QVERIFY(grabbed);
  }
};

QTEST_MAIN(UpdatePOScreenshotsTest)
#include "update_po_screenshots_test.moc"
