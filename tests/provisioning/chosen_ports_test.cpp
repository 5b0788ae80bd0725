// The ports a technician names, with controllers swapped behind them: a
// port is taken when a controller answers, and taken again only once that
// controller stopped answering (or another one answers there). First with
// answers the test scripts, then whole runs against simulated controllers
// behind a port that stays.
#include "provisioning/chosen_ports.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>

#include "production_line.h"

using namespace orvanta;

namespace {

using namespace orvanta::provisioning;
using Answer = std::optional<std::string>;
using Strings = std::vector<std::string>;
using testutil::ProductionLine;

// A guard against a test that would hang; every wait is for a condition.
constexpr auto kGuard = std::chrono::seconds(60);

// Who answers on each port: first the answers scripted for it, one a
// question, then whoever is there now. Every question is counted.
class Answers {
 public:
  ChosenPorts::Probe Probe() {
    return [this](const std::string& port) {
      std::lock_guard<std::mutex> lock(mutex_);
      ++asked_[port];
      changed_.notify_all();
      std::deque<Answer>& script = scripts_[port];
      if (script.empty()) return present_[port];
      const Answer answer = script.front();
      script.pop_front();
      return answer;
    };
  }
  void Present(const std::string& port, Answer who) {
    std::lock_guard<std::mutex> lock(mutex_);
    present_[port] = std::move(who);
  }
  void Script(const std::string& port, std::deque<Answer> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[port] = std::move(answers);
  }
  int Asked(const std::string& port) {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_[port];
  }
  // Waits until `port` has been asked `times` times in all.
  bool WaitAsked(const std::string& port, int times) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kGuard, [&] { return asked_[port] >= times; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Answer> present_;
  std::map<std::string, std::deque<Answer>> scripts_;
  std::map<std::string, int> asked_;
};

// What the source told, from its own thread.
class Told final : public RunEvents {
 public:
  void ControllerGone(const std::string& port) override {
    std::lock_guard<std::mutex> lock(mutex_);
    gone_.push_back(port);
  }
  void WaitingForAnswer(const std::vector<std::string>& ports) override {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(ports);
  }
  Strings Gone() {
    std::lock_guard<std::mutex> lock(mutex_);
    return gone_;
  }
  std::vector<Strings> Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  Strings gone_;
  std::vector<Strings> waiting_;
};

class ChosenPortsTest : public testing::Test {
 protected:
  Answers answers;
  Told told;
  std::atomic<bool> stop{false};

  std::unique_ptr<ChosenPorts> Ports(const Strings& ports) {
    auto source = std::make_unique<ChosenPorts>(ports, answers.Probe());
    source->Listen(told);
    return source;
  }
  template <class T>
  static bool Done(std::future<T>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  template <class T>
  static bool Finishes(std::future<T>& f) {
    return f.wait_for(kGuard) == std::future_status::ready;
  }
};

TEST_F(ChosenPortsTest, APortIsTakenWhenAControllerAnswersAndAgainOnlyOnceItFellSilent) {
  auto ports = Ports({"A"});
  auto first = std::async(std::launch::async, [&] { return ports->NextPort(stop); });
  ASSERT_TRUE(answers.WaitAsked("A", 2));  // nobody there: it keeps asking
  EXPECT_FALSE(Done(first));
  EXPECT_EQ(told.Waiting(), std::vector<Strings>{{"A"}});
  answers.Present("A", "IMEI 1");
  ASSERT_TRUE(Finishes(first));
  EXPECT_EQ(first.get(), "A");

  // The unit is done but still connected: the port is not taken again.
  auto gone = std::async(std::launch::async, [&] { return ports->WaitGone("A", stop); });
  ASSERT_TRUE(answers.WaitAsked("A", answers.Asked("A") + 6));
  EXPECT_FALSE(Done(gone));
  EXPECT_TRUE(told.Gone().empty());
  answers.Present("A", std::nullopt);
  ASSERT_TRUE(Finishes(gone));
  EXPECT_TRUE(gone.get());
  EXPECT_EQ(told.Gone(), Strings{"A"});

  // The next controller behind the same port.
  answers.Present("A", "IMEI 2");
  EXPECT_EQ(ports->NextPort(stop), "A");
}

TEST_F(ChosenPortsTest, AnAnswerLostNowAndThenIsNoDisconnection) {
  auto ports = Ports({"A"});
  answers.Present("A", "IMEI 1");
  ASSERT_EQ(ports->NextPort(stop), "A");
  // Two answers lost in a row, the third one comes: still connected. Then
  // three in a row are lost, and the silence holds.
  answers.Script("A", {"IMEI 1", std::nullopt, std::nullopt, "IMEI 1", std::nullopt, std::nullopt});
  answers.Present("A", std::nullopt);
  const int before = answers.Asked("A");
  EXPECT_TRUE(ports->WaitGone("A", stop));
  EXPECT_EQ(answers.Asked("A") - before, 7);
  EXPECT_EQ(told.Gone(), Strings{"A"});
}

TEST_F(ChosenPortsTest, AnotherControllerAnsweringBeforeTheSilenceWasNoticedIsTheNextOne) {
  auto ports = Ports({"A"});
  answers.Present("A", "IMEI 1");
  ASSERT_EQ(ports->NextPort(stop), "A");
  // Swapped quicker than three questions: the port answers as another unit.
  answers.Script("A", {"IMEI 1", std::nullopt});
  answers.Present("A", "IMEI 2");
  EXPECT_TRUE(ports->WaitGone("A", stop));
  EXPECT_EQ(told.Gone(), Strings{"A"});
  const int before = answers.Asked("A");
  EXPECT_EQ(ports->NextPort(stop), "A");
  EXPECT_EQ(answers.Asked("A"), before);  // it was known to answer already
}

TEST_F(ChosenPortsTest, WhileOnePortsControllerIsSwappedAnotherPortsControllerIsTaken) {
  // "A" twice is one port.
  auto ports = Ports({"A", "B", "A"});
  answers.Present("A", "IMEI 1");
  answers.Present("B", "IMEI 2");
  ASSERT_EQ(ports->NextPort(stop), "A");
  EXPECT_TRUE(ports->WaitGone("A", stop));  // B answers meanwhile
  EXPECT_TRUE(told.Gone().empty());
  ASSERT_EQ(ports->NextPort(stop), "B");

  auto waiting = std::async(std::launch::async, [&] { return ports->WaitGone("B", stop); });
  answers.Present("A", std::nullopt);  // A's unit is taken away at last
  ASSERT_TRUE(answers.WaitAsked("A", answers.Asked("A") + 4));
  EXPECT_EQ(told.Gone(), Strings{"A"});
  EXPECT_FALSE(Done(waiting));  // B's unit is still connected
  answers.Present("A", "IMEI 3");
  ASSERT_TRUE(Finishes(waiting));
  EXPECT_TRUE(waiting.get());
  EXPECT_EQ(ports->NextPort(stop), "A");
}

TEST_F(ChosenPortsTest, StopEndsEveryWait) {
  auto ports = Ports({"A"});
  auto next = std::async(std::launch::async, [&] { return ports->NextPort(stop); });
  ASSERT_TRUE(answers.WaitAsked("A", 1));
  stop.store(true);
  ASSERT_TRUE(Finishes(next));
  EXPECT_EQ(next.get(), std::nullopt);
  EXPECT_FALSE(ports->WaitGone("A", stop));
}

// ---------------------------------------------------------------- whole runs

// A USB adapter that stays plugged in: a link of the test's own that leads
// to whichever simulated controller is connected behind it.
class Adapter {
 public:
  explicit Adapter(std::filesystem::path path) : path_(std::move(path)) {}
  void Connect(orvanta::sim::PtyHost& unit) {
    std::filesystem::remove(path_);
    std::filesystem::create_symlink(unit.DevicePath(), path_);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Two units for one adapter, a connected first; the run is to set up both.
class SwapLine : public ProductionLine {
 protected:
  Adapter adapter{dir / "ttyUSB0"};

  void Connect(orvanta::sim::PtyHost& a, orvanta::sim::PtyHost& b) {
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    adapter.Connect(a);
    settings.count = 2;
  }
};

TEST_F(SwapLine, AControllerSwappedBehindAPortThatStaysIsSetUpNextAndTheFirstOnlyOnce) {
  auto& a = Unit("356789012345601");
  auto& b = Unit("356789012345602");
  Connect(a, b);

  // The technician pulls a's cable only after the run has found it still
  // there a few times, and connects b once the run noticed the silence.
  const ChosenPorts::Probe probe = StatusProbe(settings);
  int askedWhileDone = -1;
  std::vector<Answer> answersWhileThere;
  events.onDisconnect = [&](const std::string&) { askedWhileDone = 0; };
  events.onGone = [&](const std::string&) { adapter.Connect(b); };
  ChosenPorts ports({adapter.Path()}, [&](const std::string& port) {
    if (askedWhileDone >= 0 && ++askedWhileDone == 4) a.Stop();
    const Answer answer = probe(port);
    if (askedWhileDone > 0 && askedWhileDone < 4) answersWhileThere.push_back(answer);
    return answer;
  });
  const RunSummary summary = ProvisioningRun(settings, *journal, ports, events).Run(stop);

  EXPECT_EQ(summary.units, 2);
  EXPECT_TRUE(summary.AllSucceeded());
  // While a was there after its turn, it was heard (its port was not held by
  // the run) and known for itself.
  EXPECT_EQ(answersWhileThere, (std::vector<Answer>(3, "IMEI 356789012345601")));
  ASSERT_EQ(events.outcomes.size(), 2u);
  EXPECT_EQ(events.outcomes[0].imei, "356789012345601");
  EXPECT_EQ(events.outcomes[1].imei, "356789012345602");
  EXPECT_EQ(events.gone, Strings{adapter.Path()});
  EXPECT_EQ(IdOf(a), 1040);
  EXPECT_EQ(IdOf(b), 1041);
  EXPECT_TRUE(HoldsFleetConfig(b));
  const std::vector<UnitRecord> units = journal->Units();
  ASSERT_EQ(units.size(), 2u);
  // Still answering after its turn, a was not set up a second time.
  EXPECT_EQ(JournalSteps(units[0].row), (Strings{"identify:done", "access:done", "configuration:done", "id:done"}));
  EXPECT_EQ(units[0].last.port, adapter.Path());
}

TEST_F(SwapLine, AUnitThatRefusesThePasswordIsWaitedOutLikeAnyOther) {
  orvanta::sim::Options locked;
  locked.password = "other";
  auto& a = Unit("356789012345601", locked);
  auto& b = Unit("356789012345602");
  Connect(a, b);
  // Pulled as soon as it is told to go; the next one once the port is quiet.
  events.onDisconnect = [&](const std::string&) { a.Stop(); };
  events.onGone = [&](const std::string&) { adapter.Connect(b); };
  ChosenPorts ports({adapter.Path()}, StatusProbe(settings));
  const RunSummary summary = ProvisioningRun(settings, *journal, ports, events).Run(stop);
  EXPECT_EQ(summary.failed, 1);
  EXPECT_EQ(summary.succeeded, 1);
  ASSERT_EQ(events.outcomes.size(), 2u);
  EXPECT_EQ(events.outcomes[0].failedStep, Step::kAccess);
  EXPECT_EQ(events.outcomes[1].imei, "356789012345602");
}

}  // namespace
