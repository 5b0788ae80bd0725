// The link service: jobs run one at a time in the order submitted, on a
// thread that is not the GUI thread, and their results come back on the GUI
// thread; the keep-alive poll pauses while a job runs or a window holds it
// and resumes by itself; a tool window that closes mid-exchange sends nothing
// more; a job on a port that is gone fails without hanging anything.
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <mutex>
#include <vector>

#include "common/gui_test_support.h"
#include "controller/operations.h"
#include "link/link_service.h"
#include "link/tool_window.h"
#include "sim/controller.h"

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::testing;
using orvanta::ControllerSession;

namespace {
constexpr int kLimitMs = 20000;

// A tool window that reads the status turn after turn until it closes.
class StatusReader : public ToolWindow {
 public:
  using ToolWindow::ToolWindow;
  std::atomic<int> reads{0};
  int shown = 0;  // statuses delivered to the window
  void Start() {
    auto handoff = ToWindow();
    RunOnLine([this, handoff](ControllerSession& session, JobControl& control) {
      do {
        ControllerStatus status{};
        if (ReadStatus(session.Engine(), &status, 500) > 0) ++reads;
        handoff->Post([this] { ++shown; });
      } while (!control.Pause(10));
      return 1;
    });
  }
};
}  // namespace

class LinkServiceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<SimulatedController> controller_;
  std::unique_ptr<LinkService> link_;

  void Connect(const std::string& port) {
    auto session = std::make_unique<ControllerSession>();
    session->Open(port);
    link_ = std::make_unique<LinkService>(std::move(session));
  }
  void StartController() {
    controller_ = std::make_unique<SimulatedController>();
    QVERIFY2(controller_->Start(), controller_->Error().c_str());
    Connect(controller_->DevicePath());
  }
  uint32_t Requests() {
    return controller_->Host().Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
  }

 private slots:
  void cleanup() {
    link_.reset();
    controller_.reset();
  }

  void JobsRunOneAtATimeInOrderOffTheGuiThread() {
    StartController();
    std::mutex mutex;
    std::vector<int> started;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onGuiThread{false};
    QThread* gui = QThread::currentThread();
    QList<int> results;
    for (int i = 0; i < 5; ++i) {
      link_->Submit(
          [&, i](ControllerSession& session, JobControl&) {
            if (++inside > 1) overlapped = true;
            if (QThread::currentThread() == gui) onGuiThread = true;
            {
              std::lock_guard<std::mutex> lock(mutex);
              started.push_back(i);
            }
            ControllerStatus status{};
            const int r = ReadStatus(session.Engine(), &status, 500);
            --inside;
            return r > 0 ? 100 + i : r;
          },
          this, [&](int result) {
            QCOMPARE(QThread::currentThread(), gui);
            results << result;
          });
    }
    QVERIFY(link_->Busy());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 5, kLimitMs);
    QCOMPARE(results, (QList<int>{100, 101, 102, 103, 104}));
    QCOMPARE(started, (std::vector<int>{0, 1, 2, 3, 4}));
    QVERIFY(!overlapped);
    QVERIFY(!onGuiThread);
    QTRY_VERIFY(!link_->Busy());
  }

  void FinishedArrivesOnTheGuiThreadWithTheResult() {
    StartController();
    QSignalSpy finished(link_.get(), &LinkService::finished);
    const JobId id = link_->Submit([](ControllerSession&, JobControl&) { return 7; });
    QVERIFY(finished.wait(kLimitMs));
    QCOMPARE(finished[0][0].value<JobId>(), id);
    QCOMPARE(finished[0][1].toInt(), 7);
  }

  void PollPausesAndResumesByItself() {
    StartController();
    std::atomic<int> polls{0};
    link_->SetPoll(
        [&](ControllerSession& session, bool) {
          ControllerStatus status{};
          ReadStatus(session.Engine(), &status);
          ++polls;
        },
        20);
    QTRY_VERIFY_WITH_TIMEOUT(polls >= 3, kLimitMs);
    QVERIFY(link_->PollActive());
    {
      auto pause = link_->PausePoll();
      QVERIFY(!link_->PollActive());
      QTest::qWait(100);  // a poll under way ends
      const int before = polls;
      QTest::qWait(300);
      QCOMPARE(int(polls), before);
      // A job still runs while the poll is paused.
      QSignalSpy finished(link_.get(), &LinkService::finished);
      link_->Submit([](ControllerSession&, JobControl&) { return 1; });
      QVERIFY(finished.wait(kLimitMs));
    }
    QVERIFY(link_->PollActive());
    const int resumed = polls;
    QTRY_VERIFY_WITH_TIMEOUT(polls >= resumed + 3, kLimitMs);
  }

  void NoPollRunsDuringAJob() {
    StartController();
    std::atomic<bool> jobRunning{false};
    std::atomic<bool> pollDuringJob{false};
    std::atomic<int> polls{0};
    link_->SetPoll(
        [&](ControllerSession&, bool) {
          if (jobRunning) pollDuringJob = true;
          ++polls;
        },
        1);
    QSignalSpy finished(link_.get(), &LinkService::finished);
    link_->Submit([&](ControllerSession&, JobControl& control) {
      jobRunning = true;
      control.Pause(200);
      jobRunning = false;
      return 1;
    });
    QVERIFY(finished.wait(kLimitMs));
    QVERIFY(!pollDuringJob);
    QTRY_VERIFY(polls > 0);
  }

  void AWindowClosedDuringAnExchangeSendsNothingAfter() {
    StartController();
    auto* window = new StatusReader(*link_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<StatusReader> alive(window);
    window->show();
    window->Start();
    QTRY_VERIFY_WITH_TIMEOUT(window->reads >= 3, kLimitMs);
    QVERIFY(window->JobsRunning());
    window->close();  // returns at once; the job stops after its current step
    QTRY_VERIFY_WITH_TIMEOUT(!link_->Busy(), kLimitMs);
    QTRY_VERIFY(alive.isNull());
    const uint32_t after = Requests();
    QTest::qWait(300);
    QCOMPARE(Requests(), after);
  }

  void AJobOnAMissingPortFailsCleanly() {
    Connect("/dev/orvanta-no-such-port");
    QSignalSpy finished(link_.get(), &LinkService::finished);
    link_->Submit([](ControllerSession& session, JobControl&) {
      return session.Repeatable([&] {
        ControllerStatus status{};
        return ReadStatus(session.Engine(), &status, 100, false, false);
      });
    });
    QVERIFY(finished.wait(kLimitMs));
    QVERIFY(finished[0][1].toInt() <= 0);
    QVERIFY(!link_->Busy());
  }

  void CancelledQueuedJobNeverRuns() {
    StartController();
    std::atomic<bool> secondRan{false};
    QSignalSpy finished(link_.get(), &LinkService::finished);
    link_->Submit([](ControllerSession&, JobControl& control) {
      control.Pause(200);
      return 1;
    });
    const JobId second = link_->Submit([&](ControllerSession&, JobControl&) {
      secondRan = true;
      return 1;
    });
    link_->Cancel(second);
    QVERIFY(finished.wait(kLimitMs));
    QTest::qWait(100);
    QVERIFY(!secondRan);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!link_->Busy());
  }

  void AWindowsQueuedJobStoppedBeforeItRanIsForgotten() {
    StartController();
    // A job of the line's that holds it while the window queues its own.
    link_->Submit([](ControllerSession&, JobControl& control) {
      control.Pause(300);
      return 1;
    });
    StatusReader window(*link_);
    window.Start();
    QVERIFY(window.JobsRunning());
    window.reject();
    QVERIFY(!window.JobsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!link_->Busy(), kLimitMs);
    QCOMPARE(int(window.reads), 0);
  }

  void AMessageUpWhenTheServiceEndsDoesNotHangIt() {
    Connect("/dev/orvanta-no-such-port");
    // The presenter is never reached: the service ends while the exchange
    // thread waits for the GUI thread's answer.
    std::atomic<bool> asked{false};
    link_->Submit([&](ControllerSession& session, JobControl&) {
      asked = true;
      session.Messages().ShowMessage(orvanta::MessageIcon::kError, "no answer");
      return 0;
    });
    // No event is delivered meanwhile, so the question is still open.
    while (!asked) QThread::msleep(1);
    QThread::msleep(50);
    link_.reset();  // must not deadlock
  }
};

QTEST_MAIN(LinkServiceTest)
#include "link_service_test.moc"
