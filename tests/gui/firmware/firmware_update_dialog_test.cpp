// The firmware update dialog against the simulated controller: the file's
// texts and checks, the update with its percentages, closing in the middle of
// a transfer and resuming from the controller's count, the restart wait, and
// the window's jobs on a line that is busy with something else.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <fstream>
#include <sys/stat.h>

#include "common/gui_test_support.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_update.h"
#include "firmware/firmware_update_dialog.h"

using namespace orvanta;
using namespace orvanta::gui;
using testing::MessageBoxScript;
using testing::SimulatedController;
using testing::kLineLimitMs;

namespace {

// The simulated controller's version word: m07.12 p03.05, a GPS receiver.
constexpr uint32_t kSuitableVersion = 0x07130400u;

// Builds an image whose data is `blocks` blocks of 128 bytes; MakeFirmwareImage puts one more
// block, the header, in front, so Image(v, 3) is 4 * 128 = 512 bytes long. The i * 7 pattern alone
// would repeat every 256 bytes; adding i / 300 shifts it as the image grows, so data put in the
// wrong place is more likely to show in a comparison. The cast keeps the low eight bits.
std::vector<uint8_t> Image(uint32_t versionWord, size_t blocks) {
  std::vector<uint8_t> image(blocks * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 7 + i / 300);
  return MakeFirmwareImage(versionWord, 760000000u, image);
}

// Puts `bytes` into `dir` under `name`, replacing a file of that name, and returns the full path.
// The stream is a temporary that ends with the statement, so the data is flushed and the file
// closed before a dialog gets the path.
QString Write(const QTemporaryDir& dir, const char* name, const std::vector<uint8_t>& bytes) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              std::streamsize(bytes.size()));
  return path;
}

// Reads a label by its object name. A missing label gives a marker text instead of an empty
// string, because several tests expect an empty text and would otherwise pass when the label had
// been renamed or removed.
QString Text(const QDialog& dialog, const char* name) {
  const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Finds a button by its object name. The result is null when there is no such button, and the
// tests use it directly, so the names here must follow those set in the dialog.
QPushButton* Button(const QDialog& dialog, const char* name) {
  return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// For tests that run an update to its successful end: the controller restarts after 100 ms, far
// inside the 15 s the dialog waits for it.
orvanta::sim::Options QuickRestart() {
  orvanta::sim::Options options;
  options.firmwareRestartDelayMs = 100;
  return options;
}

}  // namespace

// Each test starts its own controller, then the message box script, then the dialog. Locals are
// destroyed in reverse, so the dialog goes while the link it works on still exists; keep that
// order in new tests. Only the files in the shared folder pass from one test to the next.
class FirmwareUpdateDialogTest : public QObject {
  Q_OBJECT
 private:
  // Lives as long as the test object and removes its files with it. Tests share it, so a name used
  // twice is overwritten.
  QTemporaryDir dir_;

  // Opens the dialog on `path`.
  std::unique_ptr<FirmwareUpdateDialog> Open(LinkService& link, const QString& path) {
    // show() does not block as exec() would: the test goes on at once and runs the event loop
    // itself through the QTRY macros.
    auto dialog = std::make_unique<FirmwareUpdateDialog>(link, path);
    dialog->show();
    return dialog;
  }

  // The 30 s limit has to stay above the 15 s wait for a restart, after which the dialog closes by
  // itself.
  static void WaitClosed(FirmwareUpdateDialog& dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000); }

  // The session's firmware buffer, once the window's jobs have loaded it.
  static const FirmwareBuffer& Buffer(SimulatedController& sim) { return sim.Link().Session().Firmware(); }

 private slots:

  // Follows a good file through opening. The four bytes of the version word are shown as decimal
  // numbers: 0x07130400 gives 07, 0x13 = 19, 04 and 00, hence "m07.19 p04.00".
  void ShowsFileAndControllerVersions() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    const QString path = Write(dir_, "ok.prg", Image(kSuitableVersion, 3));
    auto dialog = Open(sim.Link(), path);
    QTRY_COMPARE_WITH_TIMEOUT(Text(*dialog, "controllerVersion"), QString::fromUtf8("m07.12 p03.05 (GPS)"), kLineLimitMs);
    QVERIFY(Text(*dialog, "fileVersion").startsWith(QStringLiteral("m07.19 p04.00 (")));
    // An empty match text is how the dialog says that the file suits this controller.
    QCOMPARE(Text(*dialog, "matchText"), QString());
    // A long path is shown as two dots and its last 30 characters, so the file name stays
    // readable.
    QCOMPARE(Text(*dialog, "filePath"), QStringLiteral("..") + path.right(30));
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    // Three data blocks and the header block: 512 bytes.
    QCOMPARE(Buffer(sim).loaded, size_t(4 * 128));
    QCOMPARE(dialog->UpdFilePath(), path);
    QCOMPARE(boxes.Count(), 0);
  }

  // What the dialog says of files it must not send; "Обновить ПО" stays off.
  void RefusesFilesItMustNotSend_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("match");
    const auto asBytes = [](const std::vector<uint8_t>& v) {
      return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
    };
    // With 0xFFFF in the upper half, the expected version comes from the four hex digits of the
    // lower half: 0x1234 reads as m01.02 p03.04. The version is readable here, so the file is
    // refused for its device and not as damaged.
    QTest::newRow("kind 1") << asBytes(Image(0xFFFF1234u, 2)) << QStringLiteral("m01.02 p03.04")
                            << QString::fromUtf8("Прошивка для другого устройства");
    // The ordinary form of the word again, 0x17 = 23, but with a first byte other than the 0x07 of
    // the suitable file.
    QTest::newRow("another receiver") << asBytes(Image(0x17000000u, 2)) << QStringLiteral("m23.00 p00.00")
                                      << QString::fromUtf8("Прошивка для другого устройства");
    std::vector<uint8_t> damaged = Image(kSuitableVersion, 2);
    // Byte 200 lies in the first data block, behind the 128 bytes of header. One flipped bit there
    // is enough for the dialog to distrust the header's version too.
    damaged[200] ^= 1;
    QTest::newRow("damaged image") << asBytes(damaged) << QString::fromUtf8("Невозможно определить версию")
                                   << QString::fromUtf8("Ошибка файла");
    // 200 of the 384 bytes: the whole header and 72 bytes of the first data block.
    QTest::newRow("truncated") << asBytes(Image(kSuitableVersion, 2)).left(200)
                               << QString::fromUtf8("Невозможно определить версию") << QString::fromUtf8("Ошибка файла");
  }
  void RefusesFilesItMustNotSend() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, version);
    QFETCH(QString, match);
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    const QString path = Write(dir_, "refused.prg", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    auto dialog = Open(sim.Link(), path);
    // The controller's version is the sign that the opening jobs have run. The file's texts are
    // compared right after it without a wait of their own, so they must be in place by then.
    QTRY_VERIFY_WITH_TIMEOUT(!Text(*dialog, "controllerVersion").isEmpty(), kLineLimitMs);
    QVERIFY2(Text(*dialog, "fileVersion").startsWith(version), qPrintable(Text(*dialog, "fileVersion")));
    QCOMPARE(Text(*dialog, "matchText"), match);
    QVERIFY(!Button(*dialog, "updateButton")->isEnabled());
    // These refusals appear in the labels only; a message box would be an error here.
    QCOMPARE(boxes.Count(), 0);
  }

  // A missing file is reported in the path label alone. The version and match texts stay empty,
  // unlike a damaged file, which fills both with an error, and no message box appears.
  void MissingFileIsNotFound() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    auto dialog = Open(sim.Link(), dir_.filePath(QStringLiteral("missing.prg")));
    QTRY_VERIFY_WITH_TIMEOUT(!Text(*dialog, "controllerVersion").isEmpty(), kLineLimitMs);
    QCOMPARE(Text(*dialog, "filePath"), QString::fromUtf8("Файл не найден"));
    QCOMPARE(Text(*dialog, "fileVersion"), QString());
    QCOMPARE(Text(*dialog, "matchText"), QString());
    QVERIFY(!Button(*dialog, "updateButton")->isEnabled());
    QCOMPARE(boxes.Count(), 0);
  }

  // A file longer than the buffer and a FIFO are refused with a message; the
  // buffer keeps nothing of the image loaded before.
  void OversizedFileAndFifoAreRefusedAndClearTheBuffer() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    auto dialog = Open(sim.Link(), Write(dir_, "first.prg", Image(kSuitableVersion, 5)));
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);

    // One byte over the limit. The message must name that limit, 131072 bytes, which is 1024
    // blocks of 128.
    dialog->LoadFile(Write(dir_, "big.prg", std::vector<uint8_t>(kFirmwareBufferSize + 1, 0x55)));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 1, kLineLimitMs);
    QVERIFY(boxes.Texts()[0].contains(QStringLiteral("131072")));
    QCOMPARE(boxes.Boxes()[0].icon, orvanta::MessageIcon::kWarning);
    QCOMPARE(Text(*dialog, "matchText"), QString::fromUtf8("Ошибка файла"));
    QCOMPARE(Text(*dialog, "fileVersion"), QString::fromUtf8("Невозможно определить версию"));
    QVERIFY(!Button(*dialog, "updateButton")->isEnabled());
    // The first file had put 6 * 128 = 768 bytes here. Both the count and the bytes must be gone,
    // so that nothing of it can be sent under the new file's name.
    QCOMPARE(Buffer(sim).loaded, size_t(0));
    QVERIFY(std::all_of(Buffer(sim).bytes.begin(), Buffer(sim).bytes.end(), [](uint8_t b) { return b == 0; }));

    const QString fifo = dir_.filePath(QStringLiteral("pipe.prg"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A load that tried it would hold the line and the second message would not come.
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    dialog->LoadFile(fifo);  // a FIFO is never opened: the load job ends
    QTRY_COMPARE_WITH_TIMEOUT(boxes.Count(), 2, kLineLimitMs);
    QVERIFY(boxes.Texts()[1].contains(QString::fromUtf8("обычным файлом")));
    QCOMPARE(Text(*dialog, "filePath"), QString::fromUtf8("Файл не найден"));
    QVERIFY(!Button(*dialog, "updateButton")->isEnabled());
    // The chosen path is kept even though the file was refused.
    QCOMPARE(dialog->UpdFilePath(), fifo);
  }

  // The first image takes 31 * 128 = 3968 bytes and the second 3 * 128 = 384, so the 3584 bytes
  // between must read as zero after the second load.
  void ShorterFileLeavesNoOlderBytesBehind() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    auto dialog = Open(sim.Link(), Write(dir_, "long.prg", Image(kSuitableVersion, 30)));
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    const std::vector<uint8_t> shorter = Image(kSuitableVersion, 2);
    dialog->LoadFile(Write(dir_, "short.prg", shorter));
    // The button was already enabled by the first file and cannot show that the second load is
    // over, so the path label is waited for before the buffer is read.
    QTRY_VERIFY_WITH_TIMEOUT(Text(*dialog, "filePath").endsWith(QStringLiteral("short.prg")), kLineLimitMs);
    const FirmwareBuffer& buffer = Buffer(sim);
    QCOMPARE(buffer.loaded, shorter.size());
    QVERIFY(std::equal(shorter.begin(), shorter.end(), buffer.bytes.begin()));
    QVERIFY(std::all_of(buffer.bytes.begin() + qsizetype(shorter.size()), buffer.bytes.end(),
                        [](uint8_t b) { return b == 0; }));
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
  }

  // 20 blocks (21 with the header) go in three frames of seven.
  void UpdatesTwentyBlocksIn33_66_100Percent() {
    SimulatedController sim(QuickRestart());
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    const std::vector<uint8_t> file = Image(kSuitableVersion, 20);
    auto dialog = Open(sim.Link(), Write(dir_, "twenty.prg", file));
    dialog->SetStopGprsMode(true);
    auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("progress"));
    // The spies are set before the click so that no early signal is missed. valueChanged is
    // emitted only when the value really changes, so the list holds distinct steps.
    QSignalSpy percents(progress, &QProgressBar::valueChanged);
    QSignalSpy finished(dialog.get(), &FirmwareUpdateDialog::updateFinished);
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    Button(*dialog, "updateButton")->click();
    // A disabled choose button shows that the update has started; the file cannot be changed under
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(!Button(*dialog, "chooseButton")->isEnabled(), kLineLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

    QList<int> seen;
    for (const auto& args : percents) seen << args[0].toInt();
    // Percentages are cut, not rounded: 7 of 21 blocks is 33, 14 of 21 is 66, 21 of 21 is 100. The
    // last 0 is the bar being reset after the update.
    QCOMPARE(seen, (QList<int>{33, 66, 100, 0}));
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8("Обновление ПО выполнено успешно.")});
    // The lambda returns by value, so the test compares its own copy and not data the running
    // simulator may change.
    const auto installed = sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.InstalledFirmware(); });
    QCOMPARE(installed.size(), size_t(1));
    // The controller must end up with the whole file, header included.
    QVERIFY(installed[0] == file);
    // Idle again: the buttons come back and the dialog stays open.
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    QVERIFY(Button(*dialog, "chooseButton")->isEnabled());
    QVERIFY(dialog->findChild<QProgressBar*>(QStringLiteral("progress"))->isVisibleTo(dialog.get()));
  }

  // An update stopped by "Закрыть" between two frames, then resumed by a new
  // dialog from the block count the controller reports.
  void CloseStopsBetweenFramesAndTheNextUpdateResumes() {
    SimulatedController sim(QuickRestart());
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    // The largest image allowed, so that the transfer is long enough to be stopped in the middle.
    const std::vector<uint8_t> file = Image(kSuitableVersion, kFirmwareMaxBlocks);
    const QString path = Write(dir_, "full.prg", file);
    const auto held = [&] {
      return sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.FirmwareTransfer().Held(); });
    };
    const auto requests = [&] {
      return sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
    };
    {
      auto dialog = Open(sim.Link(), path);
      auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("progress"));
      QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
      // Closes from inside the first signal with a value above zero. At seven blocks a frame, 7 of
      // 1024 still counts as 0 % and 14 of 1024 as 1 %, so some blocks have been accepted by then
      // and most are still to go.
      connect(progress, &QProgressBar::valueChanged, dialog.get(), [&](int value) {
        if (value > 0) Button(*dialog, "closeButton")->click();
      });
      Button(*dialog, "updateButton")->click();
      WaitClosed(*dialog);
      // The window has gone at once; its update stops after the frame under way.
      QTRY_VERIFY_WITH_TIMEOUT(!sim.Link().Busy(), kLineLimitMs);
      const uint32_t stoppedAt = held();
      // The stop must fall inside the transfer: at zero there would be nothing to resume, and the
      // upper bound is the full count with the header.
      QVERIFY2(stoppedAt > 0 && stoppedAt < kFirmwareMaxBlocks + 1, qPrintable(QString::number(stoppedAt)));
      // Nothing goes out once the dialog has ended: a job of the line's own
      // would come after anything of the dialog's still queued.
      const uint32_t sent = requests();
      bool lineDone = false;
      sim.Link().Submit([](orvanta::ControllerSession&, JobControl&) { return 1; }, this, [&](int) { lineDone = true; });
      QTRY_VERIFY_WITH_TIMEOUT(lineDone, kLineLimitMs);
      QCOMPARE(requests(), sent);
    }
    // Read again after the first dialog has been destroyed, because the resumed update starts from
    // what the controller holds now.
    const uint32_t resumeAt = held();
    auto dialog = Open(sim.Link(), path);
    QSignalSpy finished(dialog.get(), &FirmwareUpdateDialog::updateFinished);
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    Button(*dialog, "updateButton")->click();
    const QString resumed = QString::fromUtf8("Передача продолжается с блока %1 из 1024").arg(resumeAt);
    QTRY_VERIFY2_WITH_TIMEOUT(Text(*dialog, "transferInfo").startsWith(resumed), qPrintable(Text(*dialog, "transferInfo")),
                              kLineLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Text(*dialog, "transferInfo").contains(QString::fromUtf8("КБ/с, осталось")), kLineLimitMs);
    // Nearly the whole image is still to be sent, hence a longer limit than for the 20 block
    // update.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // The script has recorded since before the first dialog, so a single text also proves that the
    // stopped update showed no message.
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8("Обновление ПО выполнено успешно.")});
    const auto installed = sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.InstalledFirmware(); });
    QCOMPARE(installed.size(), size_t(1));
    QVERIFY(installed[0] == file);
  }

  // No challenge within 15 s of the last block: the error, and the dialog closes.
  void UnconfirmedRestartClosesTheDialog() {
    orvanta::sim::Options options;
    // Must stay well above the dialog's 15 s wait, otherwise the controller would come back in
    // time and the update would count as confirmed.
    options.firmwareRestartDelayMs = 60000;
    SimulatedController sim(options);
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    auto dialog = Open(sim.Link(), Write(dir_, "slow.prg", Image(kSuitableVersion, 3)));
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    Button(*dialog, "updateButton")->click();
    // The restart text shows that all blocks are sent and the wait has begun, so the closing that
    // follows comes from the wait and not from a failed transfer.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QLabel*>(QStringLiteral("restartText"))->isVisibleTo(dialog.get()), kLineLimitMs);
    WaitClosed(*dialog);
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8(kTextUpdateUnconfirmed)});
    QCOMPARE(boxes.Boxes()[0].icon, orvanta::MessageIcon::kError);
  }

  // While idle the window reads the transfer state every 5 s, and only then:
  // the line rests that long between one read and the next (a loaded machine
  // only makes the rest longer; a coarse timer may come some 5 % early).
  void IdlePollReadsTheStateEveryFiveSeconds() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    QElapsedTimer sinceLastJob;
    std::vector<qint64> rests;  // from the end of one job to the next one
    // Measures from the end of one job to the start of the next. The timer is invalid until the
    // first job ends, so the time before that job is not counted as a rest.
    connect(&sim.Link(), &LinkService::busyChanged, this, [&](bool busy) {
      if (!busy)
        sinceLastJob.start();
      else if (sinceLastJob.isValid())
        rests.push_back(sinceLastJob.elapsed());
    });
    auto dialog = Open(sim.Link(), Write(dir_, "idle.prg", Image(kSuitableVersion, 3)));
    QTRY_VERIFY_WITH_TIMEOUT(!Text(*dialog, "controllerVersion").isEmpty(), kLineLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!sim.Link().Busy(), kLineLimitMs);
    // The jobs of the opening may follow each other closely. Their rests are left out of the check
    // by starting at this index.
    const size_t opened = rests.size();
    const auto requests = [&] {
      return sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
    };
    const uint32_t first = requests();
    // Two more rests take about 10 s, so the usual limit is multiplied.
    QTRY_VERIFY_WITH_TIMEOUT(rests.size() >= opened + 2, 4 * kLineLimitMs);
    // A lower bound only: 5 % off 5000 ms is 4750, and 4500 leaves a little more room. There is no
    // upper bound, since a slow machine may stretch the rest.
    for (size_t i = opened; i < rests.size(); ++i) QVERIFY2(rests[i] >= 4500, qPrintable(QString::number(rests[i])));
    // Shows that the jobs counted above really asked the controller: at least one request for each
    // of the two.
    QTRY_VERIFY_WITH_TIMEOUT(requests() >= first + 2, kLineLimitMs);
  }

  // Another job holds the line: a file chosen meanwhile is not offered for
  // the update before its load has run, and closing the window at once
  // drops what it had queued, so nothing is loaded or sent for it later.
  void ChosenFileWaitsForABusyLineAndClosingDropsItsJobs() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    LinkService& link = sim.Link();
    const std::vector<uint8_t> good = Image(kSuitableVersion, 3);
    auto dialog = Open(link, Write(dir_, "good.prg", good));
    QTRY_VERIFY_WITH_TIMEOUT(Button(*dialog, "updateButton")->isEnabled(), kLineLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLineLimitMs);
    // Set by the test and read by the job on the line's own thread, hence atomic. It is declared
    // outside the lambda because the job keeps a reference to it after holdTheLine has returned.
    std::atomic<bool> release{false};
    const auto holdTheLine = [&] {
      // Reset before the job is submitted; on the second use it is still true from the first, and
      // the job would end at once without holding the line.
      release = false;
      link.Submit([&release](orvanta::ControllerSession&, JobControl& control) {
        // Looks at the flag between pauses of 10 ms. A true result from Pause ends the loop as
        // well, so the job does not depend on the flag alone.
        while (!release && !control.Pause(10)) {
        }
        return 1;
      });
    };

    holdTheLine();
    std::vector<uint8_t> damaged = good;
    // Byte 300 lies in the third of the four blocks. This image differs from the good one by a
    // single bit, which the buffer check at the end of the test relies on.
    damaged[300] ^= 1;
    dialog->LoadFile(Write(dir_, "damaged.prg", damaged));
    // Checked without running the event loop, so LoadFile itself must disable the button and clear
    // the match text. Until the load has run, the buffer still holds the earlier file, and an
    // update started now would send that one.
    QVERIFY(!Button(*dialog, "updateButton")->isEnabled());
    QCOMPARE(Text(*dialog, "matchText"), QString());
    release = true;
    QTRY_COMPARE_WITH_TIMEOUT(Text(*dialog, "matchText"), QString::fromUtf8("Ошибка файла"), kLineLimitMs);
    QVERIFY(!Button(*dialog, "updateButton")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLineLimitMs);

    holdTheLine();
    dialog->LoadFile(Write(dir_, "good-again.prg", good));
    const auto requests = [&] {
      return sim.Host().Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
    };
    // Taken while the line is held, so any request the closed dialog still caused would raise the
    // count after the release.
    const uint32_t sent = requests();
    QSignalSpy closed(dialog.get(), &QDialog::finished);
    Button(*dialog, "closeButton")->click();
    QCOMPARE(closed.count(), 1);  // at once, with the line still held
    QVERIFY(!dialog->isVisible());
    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!link.Busy(), kLineLimitMs);
    QCOMPARE(requests(), sent);
    // The buffer still begins with the damaged image, so the queued load of the good file never
    // ran. It also shows that a file refused for its contents stays in the buffer, unlike one
    // refused for its size.
    QVERIFY(std::equal(damaged.begin(), damaged.end(), Buffer(sim).bytes.begin()));
    QCOMPARE(boxes.Count(), 0);
  }

  // Leaves the dialog in its idle state, with the poll as its only work, and ends it through
  // reject(), the call QDialog makes for the Escape key. The finished signal must come exactly
  // once.
  void EscapeWhileIdleEndsThePollAndTheDialog() {
    SimulatedController sim;
    QVERIFY2(sim.Start(), sim.Error().c_str());
    MessageBoxScript boxes;
    auto dialog = Open(sim.Link(), Write(dir_, "idle.prg", Image(kSuitableVersion, 3)));
    QTRY_VERIFY_WITH_TIMEOUT(!Text(*dialog, "controllerVersion").isEmpty(), kLineLimitMs);
    QSignalSpy closed(dialog.get(), &QDialog::finished);
    dialog->reject();  // Escape: the window ends at once, its next poll with it
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kLineLimitMs);
    QVERIFY(!dialog->isVisible());
  }
};

QTEST_MAIN(FirmwareUpdateDialogTest)
#include "firmware_update_dialog_test.moc"
