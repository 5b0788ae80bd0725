// The program against the simulated controller over a pseudo-terminal:
// connection, passwords, configuration, identity and service actions.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "config/wire_blocks.h"
#include "config/text_fields.h"
#include "controller/operations.h"
#include "e2e/sim_session.h"

using namespace orvanta;

namespace {
using orvanta::sim::Controller;
using orvanta::sim::Options;

// Each test calls Start first: until then host, session, port and link are null. TearDown drops
// the session before it stops the host.
class Connection : public SimSession {};

// One status read on a fresh session drives the whole handshake, and the simulator's counters show
// how: one frame it could not read, one challenge, one accepted answer, then one readable request.
// A second unreadable frame or a repeated request would break an exact count.
TEST_F(Connection, FirstContactAnswersTheChallengeAndResends) {
  Start(Options{});
  ControllerStatus status{};
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  const auto count = Sim([](const Controller& c) { return c.Count(); });
  EXPECT_EQ(count.unreadable, 1u);  // the first request, under the all-zero key
  EXPECT_EQ(count.challenges, 1u);
  EXPECT_EQ(count.answersAccepted, 1u);
  EXPECT_EQ(count.requests, 1u);  // the same request again under the session key
  EXPECT_EQ(AuthState(link), 1);
  // The decoded reply is compared with the simulator's own write pointer, so a return value of 1
  // with wrongly decoded fields would still fail.
  EXPECT_EQ(status.writePointer, Sim([](const Controller& c) { return c.Reports().WritePointer(); }));
  EXPECT_EQ(IdentityLine(*port), "Контроллер \"Орванта\", ID=4. Версия ПО: m07.12 p03.05 (GPS)");
}

// The observer hands out the two passwords in turn: "12345" fails and causes a second prompt,
// "1234" opens the session. Only the one that worked is reported as accepted. AuthState ends at 0
// here, against 1 for the controller started without a password.
TEST_F(Connection, PasswordIsPromptedUntilRight) {
  Options options;
  options.password = "1234";
  Start(options);
  observer.passwords = {"12345", "1234"};
  DeviceConfig config{};
  EXPECT_EQ(ReadConfiguration(*port, &config), 1);
  EXPECT_EQ(observer.prompts, 2);
  EXPECT_EQ(observer.accepted, std::vector<std::string>{"1234"});
  EXPECT_EQ(AuthState(link), 0);
}

// Every identity the front end is told of names the controller's own ID, the
// one its challenge carried, even while a wrong password is being retyped.
TEST_F(Connection, IdentityNoticesNameTheControllersOwnId) {
  // Reads the ID at the moment of the notice, not after the read has finished, so a wrong value
  // that is corrected later would still be caught. The base handler runs first to keep the normal
  // recording.
  struct IdsAtNotices : RecordingObserver {
    LinkEngine** port = nullptr;
    std::vector<int> ids;
    void OnIdentity(orvanta::IdentityNotice notice) override {
      RecordingObserver::OnIdentity(notice);
      if (notice == orvanta::IdentityNotice::kAnswered) ids.push_back((*port)->DeviceId());
    }
  } front;
  Options options;
  options.id = 31;
  options.password = "1234";
  Start(options);
  // Set before the observer is installed, because OnIdentity dereferences it.
  front.port = &port;
  front.passwords = {"0000", "1234"};
  session->SetObserver(&front);
  DeviceConfig config{};
  ASSERT_EQ(ReadConfiguration(*port, &config), 1);
  EXPECT_EQ(front.prompts, 2);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(front.ids.empty());
  for (int id : front.ids) EXPECT_EQ(id, 31);
}

// With both flags false the status read fails without asking. The configuration read does ask,
// once, and gets no password because the observer's list is empty. The single message at the end
// covers both calls, so the first one reported nothing.
TEST_F(Connection, RefusedPromptAndNoPromptFailAsAuthorization) {
  Options options;
  options.password = "1234";
  Start(options);
  ControllerStatus status{};
  EXPECT_EQ(ReadStatus(*port, &status, 5000, false, false), kAuthFailed);
  EXPECT_EQ(observer.prompts, 0);
  DeviceConfig config{};
  EXPECT_EQ(ReadConfiguration(*port, &config), kAuthFailed);
  EXPECT_EQ(observer.prompts, 1);
  EXPECT_EQ(observer.messages, std::vector<std::string>{kTextAuthError});
}

TEST_F(Connection, KnownPasswordOpensWithoutPrompt) {
  Options options;
  options.password = "1234";
  Start(options, "1234");
  ControllerStatus status{};
  EXPECT_EQ(ReadStatus(*port, &status, 500, false, false), 1);
}

// Compares encoded blocks rather than DeviceConfig members: first what the simulator holds against
// the local encoding, then a fresh read encoded again. Together these cover the write path and the
// read path.
TEST_F(Connection, ConfigurationRoundTripIsExactOnTheWire) {
  Start(Options{});
  DeviceConfig config{};
  ASSERT_EQ(ReadConfiguration(*port, &config), 1);
  ASSERT_TRUE(SetText(&config, 0, "m2m.operator.ru"));
  ASSERT_TRUE(SetServerIp(&config, "192.168.10.20"));
  config.serverPort = 20500;
  config.logDistance = 750;
  config.anValue[2] = 201;
  ASSERT_EQ(WriteConfiguration(*port, config), 1);

  uint8_t network[kNetworkBlockSize], events[kEventsBlockSize];
  EncodeNetworkBlock(config, network, sizeof network);
  EncodeEventsBlock(config, events, sizeof events);
  const auto held = Sim([](const Controller& c) { return std::make_pair(c.NetworkBlock(), c.EventsBlock()); });
  EXPECT_EQ(0, std::memcmp(held.first.data(), network, sizeof network));
  EXPECT_EQ(0, std::memcmp(held.second.data(), events, sizeof events));

  // Starts zeroed, so the edited values can only come from the controller.
  DeviceConfig back{};
  ASSERT_EQ(ReadConfiguration(*port, &back), 1);
  uint8_t network2[kNetworkBlockSize], events2[kEventsBlockSize];
  EncodeNetworkBlock(back, network2, sizeof network2);
  EncodeEventsBlock(back, events2, sizeof events2);
  EXPECT_EQ(0, std::memcmp(network, network2, sizeof network));
  EXPECT_EQ(0, std::memcmp(events, events2, sizeof events));
  EXPECT_EQ(FormatServerIp(back), "192.168.10.20");
}

TEST_F(Connection, NewIdTakesEffect) {
  Start(Options{});
  ControllerStatus status{};
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  ASSERT_EQ(SetControllerId(*port, 4321), 1);
  EXPECT_EQ(Sim([](const Controller& c) { return c.Id(); }), 4321);
  // The program's own view of the ID is checked only after another exchange has succeeded with the
  // renamed controller.
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  EXPECT_EQ(link->currentId, 4321);
  EXPECT_EQ(port->DeviceId(), 4321);
}

TEST_F(Connection, NewPasswordTakesEffectWithoutPrompt) {
  Start(Options{});
  ASSERT_EQ(SetAccessPassword(*port, "secret"), 1);
  ControllerStatus status{};
  // The controller challenges under the new key; the fallback key opens it.
  ASSERT_EQ(ReadStatus(*port, &status, 500, false, false), 1);
  EXPECT_EQ(observer.prompts, 0);

  // A program that does not know it is refused; one that does gets in.
  Connect();
  // Connect has replaced the session, and the fallback key that opened the previous read went with
  // it.
  EXPECT_EQ(ReadStatus(*port, &status, 500, false, false), kAuthFailed);
  Connect("secret");
  EXPECT_EQ(ReadStatus(*port, &status, 500, false, false), 1);
  // Removing the password brings back the default key.
  ASSERT_EQ(SetAccessPassword(*port, ""), 1);
  Connect();
  EXPECT_EQ(ReadStatus(*port, &status, 500, false, false), 1);
}

TEST_F(Connection, AnAcknowledgedGprsSuspensionIsRememberedForItsPort) {
  Start(Options{});
  EXPECT_FALSE(port->GprsSuspendedAt());
  // Taken before the request, so it is a lower bound for the remembered time.
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(SuspendGprs(*port), 1);
  const auto at = port->GprsSuspendedAt();
  ASSERT_TRUE(at);
  EXPECT_GE(*at, before);
  // The same port opened again leads to the same controller, still suspended.
  ASSERT_TRUE(session->Open(host->DevicePath()));
  // Equality with the first time shows that reopening neither clears nor renews it.
  EXPECT_EQ(port->GprsSuspendedAt(), at);
  // Another port may lead to another controller.
  session->Open((std::filesystem::temp_directory_path() / "orvanta-no-such-port").string());
  // The result of Open is deliberately not checked; what matters is that naming a different path
  // drops the remembered time.
  EXPECT_FALSE(port->GprsSuspendedAt());
  // A request that nobody acknowledged is no suspension.
  ASSERT_TRUE(session->Open(host->DevicePath()));
  // The comma expression sets the flag and gives the lambda a value to return. With the controller
  // unplugged the request ends in kNoReply, and the last check also shows that returning to the
  // first port did not bring the old time back.
  host->Modify([](Controller& c) { return c.Live().unplugged = true, 0; });
  EXPECT_EQ(SuspendGprs(*port), kNoReply);
  EXPECT_FALSE(port->GprsSuspendedAt());
}

TEST_F(Connection, ServiceActionsReachTheController) {
  Start(Options{});
  ASSERT_EQ(TestCall(*port, "+79001234567"), 1);
  // The refused number must not replace the earlier one: LastCall is still the first number at the
  // end of the test.
  EXPECT_EQ(TestCall(*port, "123"), kCallNumberRefused);
  ASSERT_EQ(PlayMelody(*port, 7, 3), 1);
  ASSERT_EQ(SetOutput(*port, 3, true), 1);
  ASSERT_EQ(SuspendGprs(*port), 1);
  ControllerStatus status{};
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  // Outputs are numbered from 1, so output 3 is bit 2, which is 0x04.
  EXPECT_EQ(status.outputs & 0x04, 0x04);
  // Takes the status read just before, so that read has to come first; the next one confirms that
  // nothing is left unread.
  ASSERT_EQ(DeleteReports(*port, status), 1);
  ASSERT_EQ(ReadStatus(*port, &status, 500, true, true), 1);
  EXPECT_EQ(status.unreadCount, 0);
  ControllerStats stats{};
  ASSERT_EQ(ReadStatistics(*port, &stats), 1);
  ASSERT_EQ(ResetStatistics(*port, 0x07), 1);
  ASSERT_EQ(ReadStatistics(*port, &stats), 1);
  EXPECT_EQ(stats.smsIn + stats.smsOut + stats.smsDecoded, 0);
  // Comes last among the requests; what follows only inspects the simulator.
  ASSERT_EQ(BatteryOff(*port), 1);
  Sim([](const Controller& c) {
    EXPECT_EQ(c.LastCall(), "+79001234567");
    EXPECT_EQ(c.LastMelody(), 7);
    EXPECT_EQ(c.LastVolume(), 3);
    EXPECT_TRUE(c.BatteryDisconnected());
    return 0;
  });
}
}  // namespace
