// The window's worker: stopping waits for the current step, and a result
// reaches the GUI thread.
#include <QTest>
#include <atomic>

#include "common/gui_test_support.h"
#include "widgets/worker_thread.h"

using namespace orvanta::gui;

class WorkerThreadTest : public QObject {
  Q_OBJECT
 private slots:
  void StopAndWaitEndsALoopingWorker() {
    CWorkerThread worker;
    std::atomic<int> turns{0};
    QVERIFY(worker.Start([&](CWorkerThread& self) {
      // The body runs at least once, and the loop ends when WaitForStop returns true; otherwise it
      // counts again after waiting up to 5 ms.
      do ++turns;
      while (!self.WaitForStop(5));
    }));
    QTRY_VERIFY(turns.load() > 2);
    worker.StopAndWait();
    QVERIFY(!worker.IsRunning());
    const int after = turns.load();
    // 20 ms spans several of the loop's 5 ms waits, so a body still alive would raise the count.
    QTest::qWait(20);
    QCOMPARE(turns.load(), after);
  }

  void StartIsRefusedWhileRunningAndClearsTheStopEvent() {
    CWorkerThread worker;
    QVERIFY(worker.Start([](CWorkerThread& self) { self.WaitForStop(10000); }));
    QVERIFY(!worker.Start([](CWorkerThread&) {}));
    worker.StopAndWait();
    // Starts as true so that a body that never ran fails the last check too.
    std::atomic<bool> sawStop{true};
    QVERIFY(worker.Start([&](CWorkerThread& self) { sawStop = self.StopRequested(); }));
    // Wait, not StopAndWait: a stop requested here could be what the body sees.
    worker.Wait();
    QVERIFY(!sawStop.load());
  }

  void RunOnceHandsTheResultToTheGuiThread() {
    CWorkerThread worker;
    int result = 0;
    Qt::HANDLE doneThread = nullptr;
    QVERIFY(worker.RunOnce([] { return 42; }, [&](int r) {
      result = r;
      doneThread = QThread::currentThreadId();
    }));
    // QTRY_COMPARE keeps processing events, which lets the callback run in this thread.
    QTRY_COMPARE(result, 42);
    QCOMPARE(doneThread, QThread::currentThreadId());
  }
};

QTEST_MAIN(WorkerThreadTest)
#include "worker_thread_test.moc"
