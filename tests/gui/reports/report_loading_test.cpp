// The report viewer loading reports from a simulated controller: new
// reports, the last N, real-time following, the progress window with its
// abort and its watchdog, and closing while a download runs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include "controller/operations.h"
#include "reports/report_progress_dialog.h"
#include "reports/report_viewer_fixture.h"
#include "reports/speed_chart.h"
#include "reports/track_view.h"

using namespace orvanta::gui;

using namespace orvanta;
using namespace orvanta::gui::testing;

namespace {
QString Utf(const char* text) { return QString::fromUtf8(text); }
}  // namespace

class ReportLoadingTest : public QObject {
  Q_OBJECT
 private slots:
  void OpensIdleWithTheTimeSettingsItWasGiven() {
    Viewer v;
    QVERIFY(v.Open(2, TimeOfDay{}));
    QCOMPARE(v.Child<QComboBox>("timeModeCombo")->currentText(), Utf("Как в Windows"));
    QVERIFY(v.Child<QPushButton>("signButton")->isHidden());
    QVERIFY(v.Child<QTimeEdit>("offsetPicker")->isHidden());
    QVERIFY(!v.dlg->JobsRunning());
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
    QCOMPARE(v.Rows(), 0);
    QCOMPARE(v.dlg->windowTitle(), Utf("Просмотр отчетов"));
  }

  void NewReportsAreListedNewestFirst() {
    Viewer v;
    QVERIFY(v.Open());
    const auto unread = v.Unread();
    QVERIFY(unread.size() > 900);
    v.Click("newReportsButton");
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), Utf("Просмотр новых отчетов"), kLoadMs);
    QCOMPARE(v.Received(), unread);
    QCOMPARE(v.Rows(), int(unread.size()));
    // The controller sends the oldest first; the list starts with the newest.
    QCOMPARE(v.Table().Row(0), unread.back());
    QCOMPARE(v.Table().Row(size_t(v.Rows() - 1)), unread.front());
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->Progress(), kLoadMs);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
    // The first report of the download has no report before it.
    const QModelIndex oldest = v.dlg->Model()->index(v.Rows() - 1, 3);
    QCOMPARE(oldest.data(Qt::ToolTipRole).toString(), Utf("Время от предыдущего отчета: 00:00:00"));
    // The track and the chart show them.
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->Chart()->SpeedPointCount(), int(unread.size()), kLoadMs);
    QVERIFY(!v.dlg->Track()->Projection().Empty());
  }

  void LastReportsAndAnEmptyCount() {
    Viewer v;
    QVERIFY(v.Open());
    v.Child<QLineEdit>("countEdit")->setText(QStringLiteral("500"));
    v.Click("lastReportsButton");
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), Utf("Просмотр последних 500 отчетов"), kLoadMs);
    QCOMPARE(v.Received(), v.Newest(500));
    const int rows = v.Rows();
    // No count: nothing is fetched and the list keeps its rows; the title
    // still takes the field's text.
    const auto blocks = v.Counters().reportBlocks;
    v.Child<QLineEdit>("countEdit")->clear();
    v.Click("lastReportsButton");
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), Utf("Просмотр последних  отчетов"), kLoadMs);
    QCOMPARE(v.Rows(), rows);
    QCOMPARE(v.Counters().reportBlocks, blocks);
  }

  // The controller stores a report every 300 ms. Every one of them is listed
  // once, also after the controller's unread count fell (its reports were
  // sent away).
  void RealTimeFollowingListsEveryNewReportOnce() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 200;
    o.unread = 5;
    o.liveIntervalMs = 300;
    Viewer v(o);
    QVERIFY(v.Open());
    const uint16_t firstSlot = v.Host().Inspect([](const auto& c) { return c.Reports().ReadPointer(); });
    v.Child<QCheckBox>("realTimeCheck")->click();
    QVERIFY(!v.Child<QPushButton>("newReportsButton")->isEnabled());
    QVERIFY(!v.Child<QLineEdit>("countEdit")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), Utf("Просмотр отчетов в режиме реального времени"), kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(v.Rows() >= 10, kLoadMs);
    const auto listedInOrder = [&] {
      const auto received = v.Received();
      const auto ring = v.Slots(firstSlot, uint32_t(received.size() + 40));
      return ring.size() >= received.size() && std::equal(received.begin(), received.end(), ring.begin());
    };
    QVERIFY(listedInOrder());
    QCOMPARE(v.Table().Row(0), v.Received().back());

    // Mark everything read while following.
    QVERIFY(v.Exchange([](ControllerSession& session) {
      ControllerStatus status{};
      if (ReadStatus(session.Engine(), &status, 500) <= 0) return 0;
      return DeleteReports(session.Engine(), status);
    }) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(v.Host().Inspect([](const auto& c) { return c.Reports().UnreadCount() < 3; }), kLoadMs);
    const int before = v.Rows();
    QTRY_VERIFY_WITH_TIMEOUT(v.Rows() >= before + 5, kLoadMs);
    QVERIFY(listedInOrder());

    // Unchecking stops the following.
    v.Child<QCheckBox>("realTimeCheck")->click();
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
    QVERIFY(v.Child<QPushButton>("newReportsButton")->isEnabled());
  }

  // A slow line (57600 baud): "Прервать", and Escape as it, stop the
  // download between two blocks, keep the rows received and leave the
  // viewer idle, its job ended.
  void AbortFromTheProgressWindowKeepsTheRows_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Прервать") << false;
    QTest::newRow("Escape") << true;
  }
  void AbortFromTheProgressWindowKeepsTheRows() {
    QFETCH(bool, escape);
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 29124;
    o.baud = 57600;
    Viewer v(o);
    QVERIFY(v.Open());
    v.Child<QLineEdit>("countEdit")->setText(QStringLiteral("29124"));
    v.Click("lastReportsButton");
    QTRY_VERIFY_WITH_TIMEOUT(v.dlg->Progress() && v.Rows() > 0, kLoadMs);
    // The window goes when the download ends: a guarded pointer.
    QPointer<ReportProgressDialog> progress = v.dlg->Progress();
    QCOMPARE(progress->windowTitle(), Utf("Информация об отчетах"));
    // The last n ask for at most 29123 reports (the write pointer's own slot
    // names no report for certain).
    QTRY_VERIFY_WITH_TIMEOUT(progress && progress->CounterText().endsWith(QStringLiteral(" / 29123")), kLoadMs);
    if (escape) {
      // To the control that has the focus there, as a key press goes.
      QWidget* focus = progress->focusWidget();
      QTest::keyClick(focus ? focus : progress.data(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("abortButton")), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->Progress(), kLoadMs);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->JobsRunning(), kLoadMs);
    // An aborted download counts as done: its title, and its rows stay.
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), Utf("Просмотр последних 29124 отчетов"), kLoadMs);
    QVERIFY(v.Rows() > 0);
    QVERIFY(v.Rows() < 20000);
    const auto newest = v.Newest(29123);
    const auto received = v.Received();
    QVERIFY(std::equal(received.begin(), received.end(), newest.begin()));
  }

  // A controller that stopped answering: each attempt fails, the progress
  // window stays and tells why, and after 10 s without progress its
  // watchdog ends the request; the title says what came and why.
  void WatchdogAbortsARequestWithoutProgress() {
    Viewer v;
    QVERIFY(v.Open());
    v.Host().Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 1, 0, false); });
    v.Click("newReportsButton");
    QTRY_VERIFY_WITH_TIMEOUT(v.dlg->Progress(), kLoadMs);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNew));
    const QString noLink = Utf("Загружено 0: нет связи с контроллером");
    const auto problem = [&] { return v.dlg->Progress() ? v.dlg->Progress()->ProblemText() : QString(); };
    QTRY_COMPARE_WITH_TIMEOUT(problem(), noLink, kLoadMs);
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->Progress(), ReportProgressDialog::kWatchdogMs + 15000);
    QCOMPARE(v.dlg->PendingRequest(), int(kRequestNone));
    QCOMPARE(v.Rows(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(v.dlg->windowTitle(), noLink, kLoadMs);
  }

  // Closing during a long download waits for nothing: the download stops
  // after its current block, and the controller gets no request after.
  void ClosingDuringADownloadStopsItAfterItsCurrentBlock() {
    orvanta::sim::Options o = Viewer::DefaultOptions();
    o.reports = 29124;
    o.baud = 57600;
    Viewer v(o);
    QVERIFY(v.Open());
    QSignalSpy finished(v.dlg.get(), &QDialog::finished);
    v.Child<QLineEdit>("countEdit")->setText(QStringLiteral("29124"));
    v.Click("lastReportsButton");
    QTRY_VERIFY_WITH_TIMEOUT(v.Rows() > 0, kLoadMs);
    v.Click("closeButton");
    QCOMPARE(finished.count(), 1);
    QVERIFY(!v.dlg->Progress());
    QTRY_VERIFY_WITH_TIMEOUT(!v.dlg->JobsRunning(), kLoadMs);
    QVERIFY(v.Counters().reportsSent < 20000);
  }
};

QTEST_MAIN(ReportLoadingTest)
#include "report_loading_test.moc"
