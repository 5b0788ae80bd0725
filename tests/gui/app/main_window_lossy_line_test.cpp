// The main window on a line that drops every 7th request and corrupts every
// 9th reply frame: reads and writes by their hot keys succeed each time, also
// when the fault hits their first sending, and a download of a few thousand
// reports in the viewer it opens is complete and exact, with at most one block
// asked for again per fault (counted by the controller's request items against
// the same download on a clean line).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "app/app_test_support.h"
#include "common/gui_test_support.h"
#include "config/wire_blocks.h"
#include "controller/operations.h"
#include "reports/report_window.h"
#include "reports/report_download.h"
#include "reports/report_list_model.h"
#include "reports/report_text.h"
#include "session/controller_session.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::sim::Controller;

namespace {
constexpr int kLimitMs = 90000;  // sanitizer builds on a loaded machine are slow
constexpr int kReports = 3000;
constexpr uint32_t kDropEvery = 7;
constexpr uint32_t kCorruptEvery = 9;

QString U(const char* text) { return QString::fromUtf8(text); }

orvanta::sim::Options LossyLine() {
  orvanta::sim::Options options;
  options.reports = kReports + 500;
  options.silentEvery = kDropEvery;
  options.corruptEvery = kCorruptEvery;
  return options;
}

bool ControllerHolds(orvanta::sim::PtyHost& host, const DeviceConfig& config) {
  std::array<uint8_t, kNetworkBlockSize> network{};
  std::array<uint8_t, kEventsBlockSize> events{};
  EncodeNetworkBlock(config, network.data(), network.size());
  EncodeEventsBlock(config, events.data(), events.size());
  return host.Inspect([&](const Controller& c) { return c.NetworkBlock() == network && c.EventsBlock() == events; });
}

orvanta::sim::Counters Count(orvanta::sim::PtyHost& host) {
  return host.Inspect([](const Controller& c) { return c.Count(); });
}

// The report blocks the newest `count` reports take when nothing goes wrong:
// the same controller without faults, downloaded as the command line does.
int BlocksOnACleanLine(orvanta::sim::Options options, int count) {
  options.silentEvery = 0;
  options.corruptEvery = 0;
  orvanta::sim::PtyHost host(options);
  if (!host.Start()) return -1;
  orvanta::ControllerSession session;
  if (!session.Open(host.DevicePath())) return -1;
  ReportDownload download(session, ReportDownloadSink{});
  if (!download.DownloadReports(count)) return -1;
  return int(Count(host).itemsByCode[kCodeReportBlock]);
}
}  // namespace

class MainWindowLossyLineTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MessageBoxScript> boxes_;
  std::unique_ptr<orvanta::sim::PtyHost> host_;
  std::unique_ptr<DataDirectory> data_;
  std::unique_ptr<MainWindow> window_;

  void HotKey(Qt::Key key) { QTest::keyClick(window_.get(), key, Qt::ControlModifier); }
  bool Idle() { return QTest::qWaitFor([&] { return !window_->Link().Busy(); }, kLimitMs); }
  uint32_t Faults() {
    const auto count = Count(*host_);
    return count.silenced + count.corrupted;
  }

  enum class Fault { kDrop, kCorrupt };
  // With the poll paused, sends status reads (one request each, never
  // repeated) until the line's next request is one it drops, or its next
  // reply one it corrupts: the exchange sent next meets that fault first.
  bool NextMeets(Fault fault) {
    for (int i = 0; i < 100; ++i) {
      const auto count = Count(*host_);
      const bool drops = (count.requests + 1) % kDropEvery == 0;
      const bool corrupts = !drops && (count.replies + 1) % kCorruptEvery == 0;
      if (fault == Fault::kDrop ? drops : corrupts) return true;
      bool done = false;
      window_->Link().Submit(
          [](orvanta::ControllerSession& session, JobControl&) {
            ControllerStatus status{};
            return ReadStatus(session.Engine(), &status);
          },
          this, [&done](int) { done = true; });
      if (!QTest::qWaitFor([&] { return done; }, kLimitMs)) return false;
    }
    return false;
  }

 private slots:
  void init() {
    boxes_ = std::make_unique<MessageBoxScript>();
    host_ = std::make_unique<orvanta::sim::PtyHost>(LossyLine());
    std::string error;
    QVERIFY2(host_->Start(&error), error.c_str());
    data_ = std::make_unique<DataDirectory>();
    for (int i = 0; i < 5; ++i)
      data_->AddProfile("line" + std::to_string(i), DistinctRecord(uint16_t(2000 + i), "lossy.apn"));
    // Without the suspend-GPRS requests the poll shows no message of its own.
    data_->WriteSettings("StopGPRSmode=0\r\n");
    window_ = ShowMainWindow(*data_, host_->DevicePath(), true);
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QSignalSpy started(window_.get(), &MainWindow::startupFinished);
    QVERIFY(started.wait(kLimitMs));
    QTRY_VERIFY_WITH_TIMEOUT(window_->LinkUp(), kLimitMs);
    boxes_->Clear();
  }
  void cleanup() {
    window_.reset();
    host_.reset();
    data_.reset();
    boxes_.reset();
  }

  // Five reads by Ctrl+R, the first sending of each dropped or its answer
  // corrupted: each is sent again and fills the pages with what the
  // controller holds, and nobody is told of the fault.
  void ReadsByTheHotKeySucceed() {
    auto* state = window_->findChild<QLabel*>(QStringLiteral("profileState"));
    const auto pause = window_->Link().PausePoll();
    for (int i = 0; i < 5; ++i) {
      QVERIFY(NextMeets(i % 2 == 0 ? Fault::kDrop : Fault::kCorrupt));
      const uint32_t faults = Faults();
      const uint32_t reads = Count(*host_).itemsByCode[kCodeReadNetwork];
      HotKey(Qt::Key_R);
      QVERIFY(Idle());
      QVERIFY(Faults() > faults);
      QVERIFY(Count(*host_).itemsByCode[kCodeReadNetwork] >= reads + 2);
      QCOMPARE(state->text(), U("Профиль считан из контроллера"));
      QVERIFY(ControllerHolds(*host_, window_->CurrentConfiguration()));
      QVERIFY2(boxes_->Count() == 0, qPrintable(boxes_->Texts().join(QLatin1Char('|'))));
      QVERIFY(window_->LinkUp());
    }
  }

  // Five writes by Ctrl+W, each of another profile and each meeting a fault
  // first: the controller takes every one, and the program says so.
  void WritesByTheHotKeySucceed() {
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("profileCombo"));
    const auto pause = window_->Link().PausePoll();
    for (int i = 0; i < 5; ++i) {
      const int index = combo->findText(QStringLiteral("line%1").arg(i));
      QVERIFY(index >= 0);
      combo->setCurrentIndex(index);
      emit combo->activated(index);
      QVERIFY(SameRecord(window_->CurrentConfiguration(), DistinctRecord(uint16_t(2000 + i), "lossy.apn")));
      QVERIFY(NextMeets(i % 2 == 0 ? Fault::kDrop : Fault::kCorrupt));
      const uint32_t faults = Faults();
      const uint32_t writes = Count(*host_).itemsByCode[kCodeWriteNetwork];
      HotKey(Qt::Key_W);
      QVERIFY(Idle());
      QVERIFY(Faults() > faults);
      QVERIFY(Count(*host_).itemsByCode[kCodeWriteNetwork] >= writes + 2);
      QCOMPARE(boxes_->Texts(), QStringList(QStringList() << U("Профиль был успешно записан в контроллер.")));
      boxes_->Clear();
      // What the pages gave, the profile's own values among them.
      QCOMPARE(window_->CurrentConfiguration().serverPort, uint16_t(2000 + i));
      QVERIFY(ControllerHolds(*host_, window_->CurrentConfiguration()));
    }
  }

  // "Отобразить последние" 3000 in the viewer the main window opens: every
  // report arrives once, in order, and each fault costs one block at most.
  void ReportDownloadIsExactAndRepeatsOneBlockPerFault() {
    const int cleanBlocks = BlocksOnACleanLine(LossyLine(), kReports);
    QVERIFY(cleanBlocks > 0);
    HotKey(Qt::Key_M);
    ReportWindow* viewer = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((viewer = window_->findChild<ReportWindow*>()) && viewer->isVisible(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Link().Busy(), kLimitMs);  // the poll has rested
    const auto before = Count(*host_);
    viewer->findChild<QLineEdit*>(QStringLiteral("countEdit"))->setText(QString::number(kReports));
    viewer->findChild<QPushButton*>(QStringLiteral("lastReportsButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(viewer->windowTitle(), U("Просмотр последних 3000 отчетов"), kLimitMs);
    const auto after = Count(*host_);

    std::vector<ReportPoint> expected;
    for (const auto& record : host_->Inspect([](const Controller& c) { return c.Reports().Newest(kReports); })) {
      const ReportPoint point = record.ToPoint();
      if (point.event != orvanta::kDroppedEvent) expected.push_back(point);
    }
    const auto received = viewer->Model()->Table().Received();
    QCOMPARE(std::vector<ReportPoint>(received.begin(), received.end()), expected);

    const uint32_t faults = (after.silenced - before.silenced) + (after.corrupted - before.corrupted);
    const uint32_t blocks = after.itemsByCode[kCodeReportBlock] - before.itemsByCode[kCodeReportBlock];
    QVERIFY(faults > 0);
    QVERIFY2(blocks <= uint32_t(cleanBlocks) + faults,
             qPrintable(QStringLiteral("%1 blocks, %2 on a clean line, %3 faults").arg(blocks).arg(cleanBlocks).arg(faults)));
    QVERIFY(blocks > uint32_t(cleanBlocks));  // the faults hit blocks, which were asked for again
    viewer->reject();
  }
};

QTEST_MAIN(MainWindowLossyLineTest)
#include "main_window_lossy_line_test.moc"
