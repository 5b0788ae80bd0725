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

// A tool window that reads the status turn after turn until it closes. Its
// job is made of values: the read count it shares with the test and the
// line's way back to the window, which the test's window counts.
class StatusReader : public ToolWindow {
 public:
  using ToolWindow::ToolWindow;
  std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
  int shown = 0;  // statuses delivered to the window
  void Start() {
    RunOnLine(WindowJob(
        [](JobLine<StatusReader>& line, const std::shared_ptr<std::atomic<int>>& count) {
          do {
            ControllerStatus status{};
            if (ReadStatus(line.session.Engine(), &status, 500) > 0) ++*count;
            line.window.Post([](StatusReader& window) { ++window.shown; });
          } while (!line.control.Pause(10));
          return 1;
        },
        reads));
  }

  // The forms a window's job cannot take: anything captured (the window
  // above all), and values that lead to a window.
  void Refused() {
    [[maybe_unused]] auto capturesTheWindow = [this](JobLine<StatusReader>&) { return shown; };
    [[maybe_unused]] int count = 0;
    [[maybe_unused]] auto capturesAValue = [count](JobLine<StatusReader>&) { return count; };
    [[maybe_unused]] auto takesNoLine = [](ControllerSession&, JobControl&) { return 1; };
    static_assert(!window_job::LineFunction<decltype(capturesTheWindow)>);
    static_assert(!window_job::LineFunction<decltype(capturesAValue)>);
    static_assert(!window_job::LineFunction<decltype(takesNoLine)>);
    static_assert(window_job::LineFunction<decltype([](JobLine<StatusReader>&) { return 1; })>);
    static_assert(!window_job::JobValue<StatusReader*>);
    static_assert(!window_job::JobValue<QPointer<StatusReader>>);
    static_assert(!window_job::JobValue<std::shared_ptr<QObject>>);
    static_assert(!window_job::JobValue<std::function<void()>>);
    static_assert(!window_job::JobValue<std::reference_wrapper<int>>);
    static_assert(window_job::JobValue<std::shared_ptr<std::atomic<int>>>);
    static_assert(window_job::JobValue<std::string>);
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
  // Runs `job` on the line and waits for its end; false when it did not end.
  bool RunJob(Job job) {
    bool done = false;
    link_->Submit(std::move(job), this, [&done](int) { done = true; });
    return QTest::qWaitFor([&] { return done; }, kLimitMs);
  }
  // A job that holds the line until `release` is set (or the service ends).
  static Job HoldTheLine(std::atomic<bool>& release) {
    return [&release](ControllerSession&, JobControl& control) {
      while (!release && !control.Pause(5)) {
      }
      return 1;
    };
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
    QTRY_VERIFY_WITH_TIMEOUT(!link_->Busy(), kLimitMs);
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
      // A job runs after the poll step under way, if any: from its end on no
      // step may start. Jobs still run while the poll is paused, and none of
      // the steps that would follow each of them (20 ms apart) comes.
      QVERIFY(RunJob([](ControllerSession&, JobControl&) { return 1; }));
      const int before = polls;
      for (int i = 0; i < 3; ++i)
        QVERIFY(RunJob([](ControllerSession&, JobControl& control) { return control.Pause(60) ? 0 : 1; }));
      QCOMPARE(int(polls), before);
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
    QTRY_VERIFY_WITH_TIMEOUT(polls > 0, kLimitMs);
  }

  void AWindowClosedDuringAnExchangeSendsNothingAfter() {
    StartController();
    auto* window = new StatusReader(*link_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<StatusReader> alive(window);
    window->show();
    window->Start();
    QTRY_VERIFY_WITH_TIMEOUT(*window->reads >= 3 && window->shown >= 3, kLimitMs);
    QVERIFY(window->JobsRunning());
    const auto reads = window->reads;
    window->close();  // returns at once; the job stops after its current step
    QTRY_VERIFY_WITH_TIMEOUT(!link_->Busy(), kLimitMs);
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kLimitMs);
    // The job has ended: whatever it posted after the close was dropped, and
    // nothing more reaches the line.
    const uint32_t after = Requests();
    const int readsAfter = *reads;
    link_->Submit([](ControllerSession& session, JobControl&) {
      ControllerStatus status{};
      return ReadStatus(session.Engine(), &status, 500);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!link_->Busy(), kLimitMs);
    QCOMPARE(Requests(), after + 1);  // only the line's own read
    QCOMPARE(int(*reads), readsAfter);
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
    std::atomic<bool> release{false};
    link_->Submit(HoldTheLine(release));
    const JobId second = link_->Submit([&](ControllerSession&, JobControl&) {
      secondRan = true;
      return 1;
    });
    link_->Cancel(second);
    release = true;
    // A job submitted after it would run after it.
    QVERIFY(RunJob([](ControllerSession&, JobControl&) { return 1; }));
    QVERIFY(!secondRan);
    QCOMPARE(finished.count(), 2);
    QVERIFY(!link_->Busy());
  }

  void AWindowsQueuedJobStoppedBeforeItRanIsForgotten() {
    StartController();
    // A job of the line's that holds it while the window queues its own.
    std::atomic<bool> release{false};
    link_->Submit(HoldTheLine(release));
    StatusReader window(*link_);
    window.Start();
    QVERIFY(window.JobsRunning());
    window.reject();
    QVERIFY(!window.JobsRunning());
    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!link_->Busy(), kLimitMs);
    QCOMPARE(int(*window.reads), 0);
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
    // No event is delivered meanwhile, so the question is still open. The
    // short rest lets the job get from `asked` to the question; were it not
    // there yet, the end would only find it a step earlier.
    while (!asked) QThread::msleep(1);
    QThread::msleep(50);
    link_.reset();  // must not deadlock
  }
};

QTEST_MAIN(LinkServiceTest)
#include "link_service_test.moc"
