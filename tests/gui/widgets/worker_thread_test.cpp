// The window's worker: stopping waits for the current step, and a worker that
// asks the GUI thread for a message box while the window waits for it gets
// its answer instead of a deadlock.
#include <QTest>
#include <atomic>

#include "app/gui_link_observer.h"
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
      do ++turns;
      while (!self.WaitForStop(5));
    }));
    QTRY_VERIFY(turns.load() > 2);
    worker.StopAndWait();
    QVERIFY(!worker.IsRunning());
    const int after = turns.load();
    QTest::qWait(20);
    QCOMPARE(turns.load(), after);
  }

  void StartIsRefusedWhileRunningAndClearsTheStopEvent() {
    CWorkerThread worker;
    QVERIFY(worker.Start([](CWorkerThread& self) { self.WaitForStop(10000); }));
    QVERIFY(!worker.Start([](CWorkerThread&) {}));
    worker.StopAndWait();
    std::atomic<bool> sawStop{true};
    QVERIFY(worker.Start([&](CWorkerThread& self) { sawStop = self.StopRequested(); }));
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
    QTRY_COMPARE(result, 42);
    QCOMPARE(doneThread, QThread::currentThreadId());
  }

  void WaitingWindowStillShowsTheWorkersMessageBox() {
    testing::MessageBoxScript boxes;
    CGuiLinkObserver observer;
    CWorkerThread worker;
    QVERIFY(worker.Start([&](CWorkerThread&) {
      observer.ShowMessage(orvanta::MessageIcon::kError, "Контроллер не отвечает.");
    }));
    worker.StopAndWait();  // would deadlock if the wait blocked the GUI thread
    QCOMPARE(boxes.Texts(), QStringList{QString::fromUtf8("Контроллер не отвечает.")});
  }

  void LinkNoticesAreQueuedToTheGuiThread() {
    CGuiLinkObserver observer;
    QList<int> identity;  // received on this thread
    connect(&observer, &CGuiLinkObserver::UM_IDENTITY, this, [&](int state) {
      QCOMPARE(QThread::currentThread(), thread());
      identity << state;
    });
    CWorkerThread worker;
    QVERIFY(worker.Start([&](CWorkerThread&) { observer.OnIdentity(orvanta::IdentityNotice::kAnswered); }));
    worker.Wait();
    QTRY_COMPARE(identity, QList<int>{1});
  }
};

QTEST_MAIN(WorkerThreadTest)
#include "worker_thread_test.moc"
