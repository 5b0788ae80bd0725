// The exchange log of a session against the simulated controller: what an
// answered, a timed-out, a corrupt and a refused exchange leave in it, the
// attempts of the retry rule, and that no secret ever gets into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "config/text_fields.h"
#include "controller/operations.h"
#include "e2e/sim_session.h"
#include "exchange_log/exchange_text.h"
#include "link/commands.h"

using namespace orvanta;

namespace {

using orvanta::ExchangeEntry;
using orvanta::ExchangeResult;
using orvanta::sim::Controller;
using orvanta::sim::Options;

class ExchangeLogOnTheLine : public SimSession {
 protected:
  // A status request under the retry rule, with a short time-out.
  int RepeatableStatus() {
    ControllerStatus status{};
    return session->Repeatable([&] { return ReadStatus(*port, &status, 150, false, false); });
  }
  std::vector<ExchangeEntry> After(uint64_t sequence) { return session->Log().EntriesAfter(sequence); }
  void Faults(uint32_t corruptEvery, uint32_t silentEvery) {
    host->Modify([&](Controller& c) { c.SetFaults(corruptEvery, silentEvery, 0, false); });
  }
  uint32_t RequestsSoFar() {
    return Sim([](const Controller& c) { return c.Count().requests; });
  }
};

struct Expected {
  ExchangeResult result;
  int attempt;
  bool received;  // characters came back
};

void ExpectEntries(const std::vector<ExchangeEntry>& entries, const std::vector<Expected>& expected,
                   const std::string& port) {
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(orvanta::FormatExchangeLine(entries[i]));
    EXPECT_EQ(entries[i].result, expected[i].result);
    EXPECT_EQ(entries[i].attempt, expected[i].attempt);
    EXPECT_EQ(entries[i].answerBytes > 0, expected[i].received);
    EXPECT_EQ(entries[i].mask, kMaskStatus);
    // A refused request never reached the line.
    EXPECT_EQ(entries[i].requestBytes > 0, expected[i].result != ExchangeResult::kRefused);
    EXPECT_EQ(entries[i].port, port);
  }
}

TEST_F(ExchangeLogOnTheLine, AnAnsweredExchangeWithItsChallenge) {
  Start(Options{});
  ASSERT_EQ(RepeatableStatus(), 1);
  const auto entries = After(0);
  ExpectEntries(entries, {{ExchangeResult::kAnswered, 1, true}}, host->DevicePath());
  // The first contact: request, challenge, answer, the request again, its reply.
  EXPECT_EQ(entries[0].requestBytes, port->BytesSent());
  EXPECT_EQ(entries[0].answerBytes, port->BytesReceived());
  EXPECT_EQ(session->Log().Counts()[size_t(ExchangeResult::kAnswered)], 1u);
}

TEST_F(ExchangeLogOnTheLine, TimedOutAndCorruptExchangesAreToldApartAndRetried) {
  Start(Options{});
  ASSERT_EQ(RepeatableStatus(), 1);
  struct Case {
    const char* name;
    uint32_t corruptEvery, silentEvery;
    int result;
    std::vector<Expected> expected;
  };
  const std::vector<Case> cases = {
      {"silent", 0, 1, kNoReply,
       {{ExchangeResult::kTimedOut, 1, false}, {ExchangeResult::kTimedOut, 2, false},
        {ExchangeResult::kTimedOut, 3, false}}},
      {"corrupt", 1, 0, kNoReply,
       {{ExchangeResult::kCorrupt, 1, true}, {ExchangeResult::kCorrupt, 2, true},
        {ExchangeResult::kCorrupt, 3, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Faults(c.corruptEvery, c.silentEvery);
    const uint64_t before = session->Log().LastSequence();
    EXPECT_EQ(RepeatableStatus(), c.result);
    ExpectEntries(After(before), c.expected, host->DevicePath());
  }
  // One lost request, then the repeat is answered.
  Faults(0, RequestsSoFar() + 1);
  const uint64_t before = session->Log().LastSequence();
  EXPECT_EQ(RepeatableStatus(), 1);
  ExpectEntries(After(before), {{ExchangeResult::kTimedOut, 1, false}, {ExchangeResult::kAnswered, 2, true}},
                host->DevicePath());
  const auto counts = session->Log().Counts();
  EXPECT_EQ(counts[size_t(ExchangeResult::kTimedOut)], 4u);
  EXPECT_EQ(counts[size_t(ExchangeResult::kCorrupt)], 3u);
}

TEST_F(ExchangeLogOnTheLine, ARequestThePortRefusesIsRefused) {
  Start(Options{});
  ASSERT_EQ(RepeatableStatus(), 1);
  // A closed port cannot take the request; the engine reopens it for the repeat.
  port->Close();
  uint64_t before = session->Log().LastSequence();
  EXPECT_EQ(RepeatableStatus(), 1);
  ExpectEntries(After(before), {{ExchangeResult::kRefused, 1, false}, {ExchangeResult::kAnswered, 2, true}},
                host->DevicePath());
  // The device is gone: every attempt is refused.
  host->Stop();
  before = session->Log().LastSequence();
  EXPECT_LE(RepeatableStatus(), 0);
  ExpectEntries(After(before),
                {{ExchangeResult::kRefused, 1, false}, {ExchangeResult::kRefused, 2, false},
                 {ExchangeResult::kRefused, 3, false}},
                host->DevicePath());
}

TEST_F(ExchangeLogOnTheLine, AnExchangeOutsideTheRetryRuleIsAFirstAttempt) {
  Start(Options{});
  ControllerStatus status{};
  ASSERT_EQ(ReadStatus(*port, &status, 500, false, false), 1);
  ASSERT_EQ(DeleteReports(*port, status), 1);
  const auto entries = After(0);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].result, ExchangeResult::kSent);
  EXPECT_EQ(entries[1].mask, CodeMask(kCodeDeleteReports));
  EXPECT_EQ(entries[1].answerBytes, 0u);
  for (const ExchangeEntry& entry : entries) EXPECT_EQ(entry.attempt, 1);
}

TEST_F(ExchangeLogOnTheLine, AWrongPasswordIsAnAuthorizationFailure) {
  Options options;
  options.password = "1234";
  Start(options, "4321");
  EXPECT_EQ(RepeatableStatus(), kAuthFailed);
  const auto entries = After(0);
  ASSERT_EQ(entries.size(), 1u);  // not repeated
  EXPECT_EQ(entries[0].result, ExchangeResult::kAuthorizationFailed);
}

// A technician who types the password after a while: the time the prompt
// stood open is theirs, not the line's, and stays out of the exchange's
// duration (measured here around the exchange and inside the prompt).
class SlowTechnician : public RecordingObserver {
 public:
  std::chrono::steady_clock::duration prompting{};
  bool PromptPassword(std::string* password) override {
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // reading the prompt, typing
    const bool typed = RecordingObserver::PromptPassword(password);
    prompting += std::chrono::steady_clock::now() - start;
    return typed;
  }
};

TEST_F(ExchangeLogOnTheLine, ThePasswordPromptIsNotLineTime) {
  Options options;
  options.password = "1234";
  Start(options);
  SlowTechnician technician;
  technician.passwords = {"1234"};
  session->SetObserver(&technician);
  ControllerStatus status{};
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  const auto whole = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(technician.prompts, 1);
  const auto entries = After(0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].result, ExchangeResult::kAnswered);
  EXPECT_LE(std::chrono::milliseconds(entries[0].durationMs), whole - technician.prompting)
      << "the exchange took " << std::chrono::duration_cast<std::chrono::milliseconds>(whole).count()
      << " ms, the prompt stood open "
      << std::chrono::duration_cast<std::chrono::milliseconds>(technician.prompting).count() << " ms";
  session->SetObserver(&observer);
}

std::string Hex(const uint8_t* bytes, size_t count, bool upper) {
  std::string text;
  char digits[3];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, upper ? "%02X" : "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

// A password-protected controller, the password changed, a configuration
// with a SIM PIN and an internet password written and read back: no line of
// the log holds any of them, nor a key, in the clear or in hexadecimal.
TEST_F(ExchangeLogOnTheLine, NoSecretGetsIntoTheLog) {
  Options options;
  options.password = "Kq7#pWz";
  Start(options, options.password);
  DeviceConfig config{};
  ASSERT_EQ(session->Repeatable([&] { return ReadConfiguration(*port, &config); }), 1);
  ASSERT_TRUE(SetText(&config, GprsTextField::Password, "NetPw93xq"));
  ASSERT_TRUE(SetSimPin(&config, "73914682"));
  ASSERT_EQ(session->Repeatable([&] { return WriteConfiguration(*port, config); }), 1);
  ASSERT_EQ(session->Repeatable([&] { return ReadConfiguration(*port, &config); }), 1);
  ASSERT_EQ(session->Repeatable([&] { return SetAccessPassword(*port, "Vz5!mTr"); }), 1);
  ASSERT_EQ(RepeatableStatus(), 1);

  std::vector<std::string> secrets = {"Kq7#pWz", "Vz5!mTr", "NetPw93xq", "73914682"};
  std::vector<std::vector<uint8_t>> keys;
  for (const char* password : {"Kq7#pWz", "Vz5!mTr"}) {
    uint8_t key[kKeySize];
    MakeKey(password, key);
    keys.emplace_back(key, key + sizeof key);
  }
  keys.emplace_back(link->sec.sessionKey, link->sec.sessionKey + kKeySize);
  for (const auto& key : keys) {
    secrets.emplace_back(key.begin(), key.end());
    secrets.push_back(Hex(key.data(), key.size(), false));
    secrets.push_back(Hex(key.data(), key.size(), true));
  }
  const std::string text = orvanta::FormatExchangeLines(session->Log().Entries());
  ASSERT_GE(std::count(text.begin(), text.end(), '\n'), 5);
  for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

}  // namespace
