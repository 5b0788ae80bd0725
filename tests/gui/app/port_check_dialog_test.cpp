// "Проверка подключения": the findings of a laid-out machine as marked rows,
// the checks off the GUI thread, and a second run only after the first.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

#include "app/port_check_dialog.h"
#include "common/gui_test_support.h"
#include "doctor/fake_machine.h"
#include "platform/posix/linux_port_checks.h"

using namespace orvanta;
using namespace orvanta::gui;

using orvanta::gui::testing::Child;

// Hands the dialog a check function at construction, which starts the first run, then waits for
// checksFinished before reading the rows, the summary and the buttons. One test runs the Linux
// checks over a fake machine. The others pass functions that block on an atomic flag, so the test
// itself decides when a run may end and no check depends on timing.
class PortCheckDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void ShowsEachFindingWithItsMarkAndTheAdviceUnderAProblem() {
    testutil::FakeMachine machine;
    machine.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0");
    machine.AddProcess(555, "minicom", {"/dev/ttyUSB0"});
    const auto view = machine.ViewInDialout();
    // The function runs on another thread, so it holds its own copy of the view.
    PortCheckDialog dialog([view] { return orvanta::doctor::RunLinuxPortChecks(view, "/dev/ttyUSB0"); });
    QSignalSpy finished(&dialog, &PortCheckDialog::checksFinished);
    QVERIFY(finished.wait(10000));

    auto* list = Child<QListWidget>(&dialog, "findings");
    QVERIFY(list->count() >= 4);
    int problems = 0;
    for (int row = 0; row < list->count(); ++row) {
      const QListWidgetItem* item = list->item(row);
      QVERIFY(!item->icon().isNull());
      // Only the port held by minicom is a problem here; each row that is not OK must name it.
      if (item->data(PortCheckDialog::kOkRole).toBool()) continue;
      ++problems;
      QVERIFY2(item->text().contains(QStringLiteral("minicom")), qPrintable(item->text()));
      QVERIFY2(item->text().contains(QStringLiteral("\nЗакройте эту программу")), qPrintable(item->text()));
    }
    QCOMPARE(problems, 1);
    QVERIFY(Child<QLabel>(&dialog, "summary")->text().contains(QStringLiteral("1")));
    QVERIFY(Child<QPushButton>(&dialog, "checkAgain")->isEnabled());
  }

  void RunsTheChecksOffTheGuiThreadAndOneRunAtATime() {
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    std::atomic<bool> onGuiThread{false};
    QThread* gui = QThread::currentThread();
    PortCheckDialog dialog([&] {
      // Once true it stays true, so one check at the end covers both runs.
      onGuiThread = onGuiThread || QThread::currentThread() == gui;
      ++runs;
      while (!release) QThread::msleep(5);
      return std::vector<orvanta::doctor::Finding>{{true, "Найден порт /dev/ttyUSB0.", ""}};
    });
    QSignalSpy finished(&dialog, &PortCheckDialog::checksFinished);
    QVERIFY(dialog.IsChecking());
    QVERIFY(!Child<QPushButton>(&dialog, "checkAgain")->isEnabled());
    // A refused call starts nothing: with the later accepted one, runs ends at 2, not 3.
    QVERIFY(!dialog.CheckAgain());
    release = true;
    QVERIFY(finished.wait(10000));
    // The flag stays set, so this run passes the loop at once.
    QVERIFY(dialog.CheckAgain());
    QVERIFY(finished.wait(10000));
    QCOMPARE(runs.load(), 2);
    QVERIFY(!onGuiThread);
    QCOMPARE(Child<QListWidget>(&dialog, "findings")->count(), 1);  // the second run replaced the first
  }

  void ClosingWhileTheChecksRunWaitsForThem() {
    // Both flags are declared outside the block because the function refers to them until the
    // dialog is destroyed.
    std::atomic<bool> closed{false};
    std::atomic<bool> done{false};
    {
      // The checks go on until the dialog has closed.
      PortCheckDialog dialog([&] {
        while (!closed) QThread::msleep(1);
        done = true;
        return std::vector<orvanta::doctor::Finding>{};
      });
      QVERIFY(dialog.IsChecking());
      // The click must return while the checks still run: if it waited for them, closed would
      // never be set and the test would hang. The waiting is left to the destructor.
      QTest::mouseClick(Child<QPushButton>(&dialog, "close"), Qt::LeftButton);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));  // as Escape closes it
      closed = true;
    }
    QVERIFY(done);
  }
};

QTEST_MAIN(PortCheckDialogTest)
#include "port_check_dialog_test.moc"
