#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "engine/engine_fixture.h"

using namespace orvanta;

namespace {

// The peer's device reached through a link of the test's own, which is
// removed before the device goes: reopening it can never reach the
// pseudo-terminal another test got under the freed number.
class VanishingDevice : public Engine {
 protected:
  testutil::TempDir dir;
  std::filesystem::path device = dir / "tty";

  void SetUp() override {
    std::filesystem::create_symlink(peer.Path(), device);
    session.SetObserver(&observer);
    ASSERT_TRUE(session.Open(device.string()));
  }
  void Pull() {
    std::filesystem::remove(device);
    peer.HangUp();
  }
};

TEST_F(Engine, FirstContactIsAnsweredAndTheRequestResent) {
  Serve({0x80 | kCodeSetId});
  link->request.newId = 9;
  EXPECT_EQ(port->Transact(500, CodeMask(kCodeSetId), true, true), 1);
  EXPECT_EQ(peer.Frames(), 3);  // request, answer, request again
  EXPECT_TRUE(observer.messages.empty());
  EXPECT_EQ(observer.identity, std::vector<int>{1});
  EXPECT_EQ(port->DeviceId(), 4);
}

TEST_F(Engine, PasswordIsAskedUntilItOpensTheChallenge) {
  controller.SetPassword("1234");
  Serve({0x80 | kCodeSuspendGprs});
  // Two queued passwords give two prompts, and just the one that opens the challenge is reported
  // as accepted.
  observer.passwords = {"wrong", "1234"};
  link->request.newId = 77;  // request parameters survive the restart of the link
  EXPECT_EQ(port->Transact(500, CodeMask(kCodeSuspendGprs), true, true), 1);
  EXPECT_EQ(observer.prompts, 2);
  EXPECT_EQ(observer.accepted, std::vector<std::string>{"1234"});
  EXPECT_EQ(link->request.newId, 77);
  // Later exchanges need no prompt.
  EXPECT_EQ(port->Transact(500, CodeMask(kCodeSuspendGprs), true, true), 1);
  // Still 2: the key found in the first exchange is kept for the link.
  EXPECT_EQ(observer.prompts, 2);
}

TEST_F(Engine, RefusedPromptFailsAsAuthorization) {
  controller.SetPassword("1234");
  Serve({0x80 | kCodeSuspendGprs});
  // No password is queued here, so the single prompt yields nothing and the exchange ends.
  EXPECT_EQ(port->Transact(500, CodeMask(kCodeSuspendGprs), true, true), kAuthFailed);
  EXPECT_EQ(observer.prompts, 1);
  EXPECT_EQ(observer.identity, std::vector<int>{2});
  EXPECT_EQ(observer.messages, std::vector<std::string>{kTextAuthError});
}

TEST_F(Engine, WithoutPromptUnknownKeyFailsAtOnce) {
  controller.SetPassword("1234");
  Serve({0x80 | kCodeStatus});
  EXPECT_EQ(port->Transact(5000, kMaskStatus, false, false), kAuthFailed);
  EXPECT_EQ(observer.prompts, 0);
  EXPECT_TRUE(observer.messages.empty());
}

TEST_F(Engine, SilenceEndsTheWaitAndReopensThePort) {
  // An empty string from the handler puts nothing on the line.
  peer.Start([](const std::string&) { return std::string(); });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port->Transact(200, kMaskStatus, true, true), kNoReply);
  // A lower bound alone, so a slow machine cannot fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_EQ(observer.messages, std::vector<std::string>{kTextNoAnswer});
  EXPECT_TRUE(port->IsOpen());
}

TEST_F(Engine, ControllerChallengingEveryRequestIsGivenUp) {
  peer.Start([this](const std::string& frame) -> std::string {
    controller.Take(frame);
    controller.ForgetSession();
    return controller.Challenge();
  });
  EXPECT_EQ(port->Transact(300, kMaskStatus, false, true), kAuthFailed);
  // Three requests, three answers; the last answer may still be on its way to the peer.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (peer.Frames() < 2 * LinkEngine::kMaxChallengeRepeats && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(peer.Frames(), 2 * LinkEngine::kMaxChallengeRepeats);
}

TEST_F(Engine, WriteToClosedPortFailsWithoutWaiting) {
  port->Close();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port->Transact(120000, kMaskStatus, true, true), kWriteFailed);
  // Not the time-out: however slow the machine, far less than that.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_TRUE(port->IsOpen());  // the write attempt reopened it for the next exchange
}

TEST_F(Engine, ReplySplitBySilenceShorterThanTheTimeOutArrives) {
  Serve({0x80 | kCodeSuspendGprs});
  ASSERT_EQ(port->Transact(500, CodeMask(kCodeSuspendGprs), false, true), 1);
  peer.Stop();
  const std::string reply = controller.Reply({0x80 | kCodeSuspendGprs});
  // A pause of 150 ms within the reply, against a time-out of seconds (a
  // loaded machine may stretch the pause, never shorten it).
  peer.Start([&](const std::string&) {
    peer.Send(reply.substr(0, 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return reply.substr(20);
  });
  EXPECT_EQ(port->Transact(10000, CodeMask(kCodeSuspendGprs), false, true), 1);
  peer.Stop();
  peer.Start([&](const std::string&) {
    peer.Send(reply.substr(0, 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return reply.substr(20);
  });
  EXPECT_EQ(port->Transact(200, CodeMask(kCodeSuspendGprs), false, true), kNoReply);
  peer.Stop();  // the handler still uses `reply`
}

TEST_F(Engine, SpontaneousChallengeIsAnswered) {
  peer.Start([this](const std::string& frame) {
    controller.Take(frame);
    return std::string();
  });
  std::thread restart([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    peer.Send(controller.Challenge());
  });
  EXPECT_EQ(port->WaitAuthorization(60000), 1);
  restart.join();
  peer.Stop();
  EXPECT_TRUE(controller.HasSession());
}

TEST_F(VanishingDevice, VanishedDeviceIsAPortFailure) {
  Pull();
  EXPECT_EQ(port->Transact(300, kMaskStatus, true, true), kWriteFailed);
  EXPECT_FALSE(port->IsOpen());
  EXPECT_EQ(observer.messages, std::vector<std::string>{kTextPortBusy});
}

// The device goes while the answer is awaited (a USB adapter pulled): the
// user hears of a lost port, not of a controller that does not answer.
TEST_F(VanishingDevice, DeviceVanishingDuringTheWaitIsALostPort) {
  peer.Start([](const std::string&) { return std::string(); });
  std::thread pull([this] {
    while (peer.Frames() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Pull();
  });
  EXPECT_EQ(port->Transact(60000, kMaskStatus, true, true), kNoReply);
  pull.join();
  EXPECT_EQ(observer.messages, std::vector<std::string>{kTextPortBusy});
  EXPECT_FALSE(port->IsOpen());
}

// Zero stands for "not a COM name", which is why COM0 gives it too. COM numbers start at 1 and
// ttyS numbers at 0, so COM1 becomes ttyS0; other paths pass unchanged.
TEST(SerialDevice, PortNames) {
  EXPECT_EQ(ComPortNumber("COM3"), 3);
  EXPECT_EQ(ComPortNumber("com12"), 12);
  EXPECT_EQ(ComPortNumber("COM0"), 0);
  EXPECT_EQ(ComPortNumber("/dev/ttyUSB0"), 0);
  EXPECT_EQ(SerialDevicePath("COM1"), "/dev/ttyS0");
  EXPECT_EQ(SerialDevicePath("/dev/ttyACM0"), "/dev/ttyACM0");
}

TEST(SerialDevice, AbsentPortStaysClosedWithoutMessage) {
  orvanta::ControllerSession session;
  RecordingObserver observer;
  session.SetObserver(&observer);
  EXPECT_FALSE(session.Open("/dev/does-not-exist"));
  EXPECT_FALSE(session.IsOpen());
  EXPECT_TRUE(observer.messages.empty());
}

TEST(SerialDevice, SecondOpenOfTheSamePortIsRefused) {
  PtyPeer peer;
  auto first = MakeSerialDevice();
  auto second = MakeSerialDevice();
  ASSERT_TRUE(first->Open(peer.Path(), {}));
  // The first device still holds the port, and the refusal applies even within one process.
  EXPECT_FALSE(second->Open(peer.Path(), {}));
}
}  // namespace
