// The diagnostics polling turns against the simulated controller: what each
// turn reads, that every service action is sent once and then cleared, that
// statistics resets collected before a turn go in one request, that a lost
// read is tried again while a lost action is not, and that nothing is sent
// once the stop is set.
#include "diagnostics/diagnostics_poll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/sim_session.h"
#include "link/commands.h"

using namespace orvanta;

namespace {
using namespace orvanta::diagnostics;

class RecordingSink : public DiagnosticsSink {
 public:
  int noLink = 0;
  std::vector<InputConfig> configs;
  std::vector<ControllerStatus> statuses;
  std::vector<std::optional<uint8_t>> synced;
  std::vector<ControllerStats> stats;
  std::vector<std::string> questions;
  std::vector<bool> answers;  // answers to the battery question, then Yes

  void OnNoLink() override { ++noLink; }
  void OnInputConfig(const InputConfig& c) override { configs.push_back(c); }
  void OnStatus(const ControllerStatus& s, std::optional<uint8_t> o) override {
    statuses.push_back(s);
    synced.push_back(o);
  }
  void OnStats(const ControllerStats& s) override { stats.push_back(s); }
  bool AskBatteryOff(const char* question) override {
    questions.emplace_back(question);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

class DiagnosticsPollTest : public SimSession {
 protected:
  ServiceRequests requests;
  RecordingSink sink;
  std::unique_ptr<DiagnosticsPoll> poll;
  // No pauses: the turns run back to back.
  DiagnosticsPoll::Wait noPause = [](int) { return false; };

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    MakePoll({});
  }
  void TearDown() override {
    poll.reset();
    SimSession::TearDown();
  }
  void MakePoll(PollSettings settings) {
    settings.pauseMs = 0;
    poll = std::make_unique<DiagnosticsPoll>(*session, requests, sink, settings);
  }
  uint32_t Requests() {
    return host->Inspect([](const orvanta::sim::Controller& c) { return c.Count().requests; });
  }
  // The controller ignores the request that comes `ahead` requests from now
  // (and every one that many later).
  void LoseRequest(uint32_t ahead) {
    const uint32_t lost = Requests() + ahead;
    host->Modify([&](orvanta::sim::Controller& c) { c.SetFaults(0, lost, 0, false); });
  }
};

TEST_F(DiagnosticsPollTest, FirstTurnReadsConfigurationStatusAndStatisticsAndSyncsTheOutputs) {
  ASSERT_TRUE(poll->Turn(noPause));
  ASSERT_EQ(sink.configs.size(), 1u);
  ASSERT_EQ(sink.statuses.size(), 1u);
  ASSERT_EQ(sink.stats.size(), 1u);
  EXPECT_EQ(sink.noLink, 0);
  const uint8_t outputs = Sim([](const orvanta::sim::Controller& c) { return c.Status().outputs; });
  EXPECT_EQ(sink.synced[0], std::optional<uint8_t>(outputs));
  EXPECT_EQ(Requests(), 3u);  // configuration, status, statistics

  // Later turns keep the configuration and do not sync again.
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(sink.configs.size(), 1u);
  EXPECT_EQ(sink.synced[1], std::nullopt);
  EXPECT_EQ(Requests(), 5u);
}

TEST_F(DiagnosticsPollTest, FuelSensorsAndInputModesComeFromTheConfiguration) {
  DeviceConfig config = Sim([](const orvanta::sim::Controller& c) { return c.Config(); });
  config.Hw_Mode |= (1u << 14) | (1u << 16) | (1u << 3);  // ДУЖ1, ДУЖ3, IN2 pulse
  link->request.config = config;
  ASSERT_GT(port->Transact(500, kMaskConfigWrite, true, true), 0);
  ASSERT_TRUE(poll->Turn(noPause));
  ASSERT_EQ(sink.configs.size(), 1u);
  const InputConfig expected{{0, 1, 0, 0, 0}, {true, false, true}};
  EXPECT_EQ(sink.configs[0], expected);
}

TEST_F(DiagnosticsPollTest, EachActionIsSentOnceAndCleared) {
  ASSERT_TRUE(poll->Turn(noPause));
  MakePoll({.stopGprs = false, .voiceVolume = 6});
  ASSERT_TRUE(poll->Turn(noPause));

  requests.RequestAction(ServiceAction::kMelody, "", 8);
  const uint32_t before = Requests();
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Requests(), before + 3);  // status, statistics, melody
  EXPECT_EQ(Sim([](const orvanta::sim::Controller& c) { return c.LastMelody(); }), 9);
  EXPECT_EQ(Sim([](const orvanta::sim::Controller& c) { return c.LastVolume(); }), 6);
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kNone);
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Requests(), before + 5);  // nothing more

  requests.RequestAction(ServiceAction::kTestCall, "+79161234567");
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Sim([](const orvanta::sim::Controller& c) { return c.LastCall(); }), "+79161234567");
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kNone);
}

TEST_F(DiagnosticsPollTest, CounterResetLeavesTheOutputsAlone) {
  ASSERT_TRUE(poll->Turn(noPause));
  requests.SetWantedOutput(2, true);
  requests.SetWantedOutput(4, true);
  ASSERT_TRUE(poll->Turn(noPause));  // the check boxes switch OUT2 and OUT4 on
  EXPECT_EQ(Sim([](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; }) & 0x0A, 0x0A);
  const uint8_t outputs = Sim([](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; });

  requests.RequestAction(ServiceAction::kResetCounter);
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Sim([](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; }), outputs);
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kNone);
}

TEST_F(DiagnosticsPollTest, OutputCommandsFollowTheCheckBoxesOnlyWhenTheyDiffer) {
  ASSERT_TRUE(poll->Turn(noPause));
  const uint32_t before = Requests();
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Requests(), before + 2);  // no output differs: status and statistics only

  const uint8_t outputs = Sim([](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; });
  requests.SetWantedOutput(3, !(outputs & 0x04));
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Requests(), before + 5);  // status, OUT3, statistics
  EXPECT_EQ(Sim([](const orvanta::sim::Controller& c) { return c.Vehicle().outputs; }), outputs ^ 0x04);
}

TEST_F(DiagnosticsPollTest, TwoStatisticsResetsGoInOneRequest) {
  ASSERT_TRUE(poll->Turn(noPause));
  requests.AddStatsReset(0x02);
  requests.AddStatsReset(0x05);
  const uint32_t before = Requests();
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(Requests(), before + 3);  // status, statistics, one reset
  EXPECT_EQ(link->request.value32, 0x07u);
  EXPECT_EQ(requests.StatsResetMask(), 0u);
}

TEST_F(DiagnosticsPollTest, DeleteReportsMovesTheReadPointerToTheWritePointer) {
  ASSERT_TRUE(poll->Turn(noPause));
  ASSERT_GT(sink.statuses.back().unreadCount, 0);
  requests.RequestAction(ServiceAction::kDeleteReports);
  ASSERT_TRUE(poll->Turn(noPause));
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(sink.statuses.back().unreadCount, 0);
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kNone);
}

TEST_F(DiagnosticsPollTest, BatteryQuestionNoDropsTheActionYesDisconnects) {
  ASSERT_TRUE(poll->Turn(noPause));
  sink.answers = {false};
  requests.RequestAction(ServiceAction::kBatteryOff);
  ASSERT_TRUE(poll->Turn(noPause));
  ASSERT_EQ(sink.questions.size(), 1u);
  // The simulator's supply is present: the question says so.
  EXPECT_EQ(sink.questions[0], BatteryOffQuestion(12.0));
  EXPECT_FALSE(Sim([](const orvanta::sim::Controller& c) { return c.BatteryDisconnected(); }));
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kNone);

  requests.RequestAction(ServiceAction::kBatteryOff);
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_TRUE(Sim([](const orvanta::sim::Controller& c) { return c.BatteryDisconnected(); }));
  EXPECT_EQ(sink.questions.size(), 2u);
}

TEST_F(DiagnosticsPollTest, UnansweredBatteryRequestAsksAgainNextTurn) {
  ASSERT_TRUE(poll->Turn(noPause));
  requests.RequestAction(ServiceAction::kBatteryOff);
  // The controller ignores the third request from now: the battery request.
  const uint32_t battery = Requests() + 3;
  host->Modify([&](orvanta::sim::Controller& c) { c.SetFaults(0, battery, 0, false); });
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(sink.questions.size(), 1u);
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kBatteryOff);
  EXPECT_FALSE(Sim([](const orvanta::sim::Controller& c) { return c.BatteryDisconnected(); }));

  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(sink.questions.size(), 2u);
  EXPECT_TRUE(Sim([](const orvanta::sim::Controller& c) { return c.BatteryDisconnected(); }));
}

TEST_F(DiagnosticsPollTest, ActionReplacedDuringItsExchangeIsKept) {
  ASSERT_TRUE(poll->Turn(noPause));
  requests.RequestAction(ServiceAction::kMelody, "", 0);
  const ActionRequest first = requests.PendingAction();
  requests.RequestAction(ServiceAction::kResetCounter);
  requests.ActionDone(first);  // the melody finished after the user asked for the reset
  EXPECT_EQ(requests.PendingAction().action, ServiceAction::kResetCounter);
}

TEST_F(DiagnosticsPollTest, NoReplyShowsNoLinkAndReadsTheConfigurationAgain) {
  ASSERT_TRUE(poll->Turn(noPause));
  host->Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 1, 0, false); });  // every request ignored
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_GE(sink.noLink, 1);
  EXPECT_FALSE(poll->ConfigKnown());
  host->Modify([](orvanta::sim::Controller& c) { c.SetFaults(0, 0, 0, false); });
  ASSERT_TRUE(poll->Turn(noPause));
  EXPECT_EQ(sink.configs.size(), 2u);
  EXPECT_TRUE(poll->ConfigKnown());
  // No message box for the status and statistics requests.
  EXPECT_TRUE(observer.messages.empty());
}

// One lost frame: a read is sent again (the reply counts, no no-link state);
// an action is not, and stays pending for the next turn.
TEST_F(DiagnosticsPollTest, LostReadIsSentAgainLostActionIsNot) {
  struct Case {
    const char* name;
    uint32_t lost;         // which request of the turn the controller ignores
    uint32_t requests;     // requests of the turn
    bool melodyStillPending;
  };
  // A turn with a pending melody: status, statistics, melody.
  const Case cases[] = {
      {"status", 1, 4, false},
      {"statistics", 2, 4, false},
      {"melody", 3, 3, true},
  };
  const auto silenced = [this] { return Sim([](const orvanta::sim::Controller& sim) { return sim.Count().silenced; }); };
  ASSERT_TRUE(poll->Turn(noPause));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.RequestAction(ServiceAction::kMelody, "", 1);
    const size_t statuses = sink.statuses.size(), stats = sink.stats.size(), messages = observer.messages.size();
    const uint32_t before = Requests(), silencedBefore = silenced();
    LoseRequest(c.lost);
    ASSERT_TRUE(poll->Turn(noPause));
    host->Modify([](orvanta::sim::Controller& sim) { sim.SetFaults(0, 0, 0, false); });
    EXPECT_EQ(Requests() - before, c.requests);
    EXPECT_EQ(silenced() - silencedBefore, 1u);
    EXPECT_EQ(sink.noLink, 0);
    EXPECT_EQ(sink.statuses.size(), statuses + 1);
    EXPECT_EQ(sink.stats.size(), stats + 1);
    EXPECT_TRUE(poll->ConfigKnown());
    EXPECT_EQ(requests.PendingAction().action == ServiceAction::kMelody, c.melodyStillPending);
    // A read repeated after a lost frame shows no message either.
    if (!c.melodyStillPending) {
      EXPECT_EQ(observer.messages.size(), messages);
    }
    requests.ActionDone(requests.PendingAction());
  }
}

TEST_F(DiagnosticsPollTest, NothingIsSentOnceTheStopIsSet) {
  ASSERT_TRUE(poll->Turn(noPause));
  requests.RequestAction(ServiceAction::kMelody);
  requests.AddStatsReset(0x02);
  // The stop is set before the turn's first pause ends.
  const uint32_t before = Requests();
  EXPECT_FALSE(poll->Turn([](int) { return true; }));
  EXPECT_EQ(Requests(), before);
  poll->Run([](int) { return true; });
  EXPECT_EQ(Requests(), before);
}

TEST_F(DiagnosticsPollTest, SuspendsGprsEveryTurnWhenAsked) {
  ASSERT_TRUE(poll->Turn(noPause));
  MakePoll({.stopGprs = true, .voiceVolume = 0});
  const uint32_t before = Requests();
  ASSERT_TRUE(poll->Turn(noPause));
  ASSERT_TRUE(poll->Turn(noPause));
  // Configuration (a new poll reads it first), then status, statistics and
  // the suspension in both turns.
  EXPECT_EQ(Requests(), before + 1 + 2 * 3);
}

}  // namespace
