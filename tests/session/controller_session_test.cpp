// The session's retry rule: which results end an exchange, how many attempts
// it gets, and which of the engine's messages the user sees. The exchange is
// a stand-in that tells the session's relay a message on every failure, as
// the engine does, and returns the results of a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/recording_observer.h"
#include "link/serial/link_engine.h"
#include "session/controller_session.h"
#include "common/temp_dir.h"

using namespace orvanta;
using orvanta::ControllerSession;

namespace {

struct RetryCase {
  const char* name;
  std::vector<int> results;  // what each attempt returns
  int attempts;              // attempts the session makes
  int result;                // what it returns
  int shown;                 // messages the user sees
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class Retry : public testing::TestWithParam<RetryCase> {};

TEST_P(Retry, AttemptsAndMessages) {
  const RetryCase& c = GetParam();
  ControllerSession session;
  RecordingObserver front;
  session.SetObserver(&front);
  size_t attempt = 0;
  const int result = session.Repeatable([&] {
    const int r = c.results.at(attempt++);
    if (r <= 0) session.Messages().ShowMessage(orvanta::MessageIcon::kError, "failure " + std::to_string(attempt));
    return r;
  });
  EXPECT_EQ(int(attempt), c.attempts);
  EXPECT_EQ(result, c.result);
  ASSERT_EQ(int(front.messages.size()), c.shown);
  // Only the last attempt's message, never one a repeat mended.
  if (c.shown) {
    EXPECT_EQ(front.messages.back(), "failure " + std::to_string(c.attempts));
  }
  EXPECT_EQ(session.Messages().TakeShown(), c.shown > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Session, Retry,
    testing::Values(RetryCase{"answered_at_once", {1}, 1, 1, 0},
                    RetryCase{"lost_twice_then_answered", {kNoReply, kNoReply, 1}, 3, 1, 0},
                    RetryCase{"never_answered", {kNoReply, kNoReply, kNoReply}, 3, kNoReply, 1},
                    RetryCase{"port_gone_then_back", {kWriteFailed, 1}, 2, 1, 0},
                    RetryCase{"authorization_failure_is_final", {kAuthFailed}, 1, kAuthFailed, 1},
                    RetryCase{"lost_then_refused", {kNoReply, kAuthFailed}, 2, kAuthFailed, 1}),
    [](const testing::TestParamInfo<RetryCase>& param) { return std::string(param.param.name); });

TEST(Session, MessagesOutsideARepeatableExchangeReachTheFrontEnd) {
  ControllerSession session;
  RecordingObserver front;
  session.SetObserver(&front);
  session.Once([&] {
    session.Messages().ShowMessage(orvanta::MessageIcon::kError, "no answer");
    return kNoReply;
  });
  EXPECT_EQ(front.messages, std::vector<std::string>{"no answer"});
}

// A port loss reaches the front end as its own notice, held like a message
// while a repeat may still mend it; a front end that does not watch the port
// gets it as the message kTextPortBusy.
class PortWatcher : public RecordingObserver {
 public:
  int portLosses = 0;
  void OnPortUnavailable() override { ++portLosses; }
};

TEST(Session, APortLossIsItsOwnNoticeAndHeldUntilTheExchangeFails) {
  ControllerSession session;
  PortWatcher watcher;
  session.SetObserver(&watcher);
  auto lose = [&](std::vector<int> results) {
    size_t attempt = 0;
    session.Repeatable([&] {
      const int r = results.at(attempt++);
      if (r == kWriteFailed) session.Messages().OnPortUnavailable();
      return r;
    });
  };
  lose({kWriteFailed, 1});
  EXPECT_EQ(watcher.portLosses, 0);
  lose({kWriteFailed, kWriteFailed, kWriteFailed});
  EXPECT_EQ(watcher.portLosses, 1);
  EXPECT_TRUE(watcher.messages.empty());
  EXPECT_TRUE(session.Messages().TakeShown());

  RecordingObserver plain;
  session.SetObserver(&plain);
  lose({kWriteFailed, kWriteFailed, kWriteFailed});
  EXPECT_EQ(plain.messages, std::vector<std::string>{orvanta::text::UserText(kTextPortBusy)});
}

TEST(Session, AMissingPortStaysClosed) {
  ControllerSession session;
  EXPECT_FALSE(session.Open("/dev/orvanta-no-such-port"));
  EXPECT_FALSE(session.IsOpen());
  EXPECT_EQ(session.PortName(), "/dev/orvanta-no-such-port");
}

// Whatever a load finds, no byte of the image loaded before stays behind
// for the engine to send.
TEST(Session, AFailedFirmwareLoadLeavesNoOldImage) {
  testutil::TempDir dir;
  const auto image = dir.path() / "image.prg";
  testutil::WriteAll(image, std::string(2048, '\x5A'));
  ControllerSession session;
  EXPECT_EQ(session.LoadFirmware(image).outcome, FirmwareFileLoad::Loaded);
  EXPECT_EQ(session.Firmware().loaded, 2048u);
  EXPECT_EQ(session.LoadFirmware(dir.path() / "missing.prg").outcome, FirmwareFileLoad::Missing);
  EXPECT_EQ(session.Firmware().loaded, 0u);
  EXPECT_EQ(session.Firmware().bytes[0], 0);
  EXPECT_EQ(session.Engine().Link()->fw.fwImageSize, 0u);
}

}  // namespace
