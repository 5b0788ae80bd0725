// The report viewer on a bad line: a download through dropped and corrupted
// frames, a download cut by a pulled cable, and real-time following across
// a controller that goes away and comes back, or that is away when the
// following is asked for.
#include <fcntl.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "reports/report_progress_dialog.h"
#include "reports/report_viewer_fixture.h"

using namespace orvanta::gui;

using namespace orvanta;
using namespace orvanta::gui::testing;

namespace {
QString Utf(const char* text) { return QString::fromUtf8(text); }

// Keeps a pseudo-terminal's number taken while its controller is away, so
// that no other program's new terminal gets the path the viewer's port
// still names.
class PathGuard {
 public:
  explicit PathGuard(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
  ~PathGuard() {
    if (fd_ >= 0) close(fd_);
  }
  PathGuard(const PathGuard&) = delete;
  PathGuard& operator=(const PathGuard&) = delete;

 private:
  int fd_;
};

// The controller comes back on a new terminal; the program's port is
// opened to it there, as the main window does when the port reappears.
bool Reconnect(Viewer& v) {
  if (!v.Host().Start()) return false;
  const std::string path = v.Host().DevicePath();
  return v.Exchange([path](ControllerSession& session) { return session.Open(path) ? 1 : 0; }) == 1;
}
}  // namespace

class ReportBadLineTest : public QObject {
  Q_OBJECT
 private slots:
  // Every 7th request dropped, every 9th reply corrupted: each fault costs
  // the one block it hit, asked for again under the retry rule; the list
  // is emptied once, and ends complete and exact.
  void LossyLineDownloadEndsCompleteAndExact() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 3000;
    o.silentEvery = 7;
    o.corruptEvery = 9;
    Viewer v(o);
    QVERIFY(v.Open());
    QSignalSpy resets(v.dlg->Model(), &QAbstractItemModel::modelReset);
    const auto before = v.Counters();
    v.Child<QLineEdit>("countEdit")->setText(QStringLiteral("3000"));
    v.Click("lastReportsButton");
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), Utf("Просмотр последних 3000 отчетов"), kLoadMs);
    QCOMPARE(v.Received(), v.Newest(3000));
    QCOMPARE(resets.count(), 1);
    const auto after = v.Counters();
    const uint32_t corrupted = after.corrupted - before.corrupted;
    const uint32_t silenced = after.silenced - before.silenced;
    QVERIFY(corrupted + silenced > 0);
    // Dropped requests send no reports; a corrupted reply wastes at most its
    // own block. A download started over would send thousands more.
    QVERIFY(after.reportsSent - before.reportsSent <= 3000 + uint64_t(kMaxPoints) * (corrupted + 1));
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->Progress(), kLoadMs);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
  }

  // The cable is pulled during a long download: the rows received stay,
  // the progress window tells why it makes no progress, and its watchdog
  // ends the download with the count and the reason in the title.
  void PulledCableKeepsTheRowsAndSaysSo() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 29124;
    o.baud = 57600;
    Viewer v(o);
    QVERIFY(v.Open());
    v.Child<QLineEdit>("countEdit")->setText(QStringLiteral("29124"));
    v.Click("lastReportsButton");
    QTRY_VERIFY_WITH_TIMEOUT(v.dlg->Progress() && v.Rows() > 1000, kLoadMs);
    QPointer<ReportProgressDialog> progress = v.dlg->Progress();
    PathGuard guard(v.Host().DevicePath());
    v.Host().Stop();
    QTRY_VERIFY_WITH_TIMEOUT(progress && progress->ProblemText().endsWith(Utf(": нет связи с контроллером")),
                             kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->Progress(), ReportProgressDialog::kWatchdogMs + 15000);
    const int rows = v.Rows();
    QVERIFY(rows > 1000);
    // The count covers every report received (event 30, which the list
    // leaves out, too).
    const QRegularExpression cut(Utf("^Загружено (\\d+) из 29123: нет связи с контроллером$"));
    QTRY_VERIFY_WITH_TIMEOUT(cut.match(v.dlg->windowTitle()).hasMatch(), kLoadMs);
    const int loaded = cut.match(v.dlg->windowTitle()).captured(1).toInt();
    QVERIFY(loaded >= rows && loaded < 29123);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
    const auto newest = v.Newest(29123);
    const auto received = v.Received();
    QVERIFY(std::equal(received.begin(), received.end(), newest.begin()));
  }

  // The controller stores a report every 300 ms and goes away for a while:
  // the title says the link is lost, the rows stay, and once it answers
  // again the following fetches what it stored meanwhile; every report is
  // listed once, in order.
  void FollowingSurvivesAControllerRestart() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 200;
    o.unread = 5;
    o.liveIntervalMs = 300;
    Viewer v(o);
    QVERIFY(v.Open());
    const uint16_t firstSlot = v.Host().Inspect([](const auto& c) { return c.Reports().ReadPointer(); });
    v.Child<QCheckBox>("realTimeCheck")->click();
    const QString following = Utf("Просмотр отчетов в режиме реального времени");
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), following, kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(v.Rows() >= 8, kLoadMs);
    const auto listedInOrder = [&] {
      const auto received = v.Received();
      const auto ring = v.Slots(firstSlot, uint32_t(received.size() + 40));
      return ring.size() >= received.size() && std::equal(received.begin(), received.end(), ring.begin());
    };

    {
      PathGuard guard(v.Host().DevicePath());
      v.Host().Stop();
      QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), following + Utf(": нет связи с контроллером"), kLoadMs);
      const int rows = v.Rows();
      QVERIFY(rows >= 8);
      QVERIFY(v.Child<QCheckBox>("realTimeCheck")->isChecked());
      QCOMPARE(v.dlg->PendingRequest(), int(kRequestFollow));
      QTest::qWait(2000);  // the controller's clock goes on: reports are due when it is back
      QCOMPARE(v.Rows(), rows);
      QVERIFY(Reconnect(v));
    }
    // What the controller stored up to now, the outage included.
    const uint32_t places = v.Host().Inspect([&](const auto& c) {
      return uint32_t((c.Reports().WritePointer() - firstSlot + kReportRingSize) % kReportRingSize);
    });
    const int stored = int(v.Slots(firstSlot, places).size());
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), following, kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(v.Rows() >= stored + 3, kLoadMs);
    QVERIFY(listedInOrder());
    QVERIFY(!v.Child<QPushButton>("newReportsButton")->isEnabled());
  }

  // Following asked for with the cable out: the watchdog ends its first
  // download, yet the box stays ticked and the following goes on; once the
  // controller answers, its unread reports and the new ones are listed once.
  void FollowingStartedWithoutALinkBeginsWhenTheControllerAnswers() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 200;
    o.unread = 5;
    o.liveIntervalMs = 300;
    Viewer v(o);
    QVERIFY(v.Open());
    const uint16_t firstSlot = v.Host().Inspect([](const auto& c) { return c.Reports().ReadPointer(); });
    const QString following = Utf("Просмотр отчетов в режиме реального времени");
    {
      PathGuard guard(v.Host().DevicePath());
      v.Host().Stop();
      v.Child<QCheckBox>("realTimeCheck")->click();
      QTRY_VERIFY_WITH_TIMEOUT(v.dlg->Progress(), kLoadMs);
      QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->Progress(), ReportProgressDialog::kWatchdogMs + 15000);
      QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), following + Utf(": нет связи с контроллером"), kLoadMs);
      QVERIFY(v.Child<QCheckBox>("realTimeCheck")->isChecked());
      QCOMPARE(v.dlg->PendingRequest(), int(kRequestFollow));
      QVERIFY(Reconnect(v));
    }
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), following, kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(v.Rows() >= 12, kLoadMs);
    const auto received = v.Received();
    const auto ring = v.Slots(firstSlot, uint32_t(received.size() + 40));
    QVERIFY(ring.size() >= received.size());
    QVERIFY(std::equal(received.begin(), received.end(), ring.begin()));
  }
};

QTEST_MAIN(ReportBadLineTest)
#include "report_bad_line_test.moc"
