// The simulated controller's control channel: each command changes the
// status as the program decodes it, a line that is no command changes
// nothing and says why, and lines written to the FIFO by other processes
// reach the controller.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/temp_dir.h"
#include "diagnostics/status_encoder.h"
#include "sim/clock.h"
#include "sim/control_channel.h"
#include "sim/control_commands.h"
#include "sim/controller.h"
#include "sim/pty_host.h"

namespace {

using namespace orvanta;
using namespace orvanta::sim;

// The status as the program reads it off the wire.
ControllerStatus Decoded(const Controller& controller) {
  uint8_t block[kStatusBlockSize];
  const size_t size = EncodeStatus(controller.Status(), block, sizeof block);
  ControllerStatus status{};
  EXPECT_EQ(DecodeStatus(&status, block, size), size);
  return status;
}

struct Command {
  const char* line;
  std::function<bool(const ControllerStatus&)> shows;
};

TEST(ControlCommands, EachChangesWhatTheStatusReports) {
  ManualClock clock;
  Controller controller(Options{}, clock);
  const Command commands[] = {
      {"ignition on", [](const ControllerStatus& s) { return s.ignitionOn && !s.ignitionBreak; }},
      {"ignition broken", [](const ControllerStatus& s) { return s.ignitionBreak; }},
      {"input 3 on", [](const ControllerStatus& s) { return (s.inputs & 0x04) != 0; }},
      {"input 3 off", [](const ControllerStatus& s) { return (s.inputs & 0x04) == 0; }},
      {"motion on", [](const ControllerStatus& s) { return s.motionSensor; }},
      {"supply 8.5", [](const ControllerStatus& s) { return std::abs(ExtPowerVolts(s.extPowerRaw) - 8.5) < 0.07; }},
      {"battery 0", [](const ControllerStatus& s) { return s.batteryRaw == 0; }},
      {"charging off", [](const ControllerStatus& s) { return s.notCharging; }},
      {"fix 2d 55.75 37.6", [](const ControllerStatus& s) { return s.navFresh && !s.nav3D && std::abs(s.latitude - 55.75) < 1e-5; }},
      {"fix none", [](const ControllerStatus& s) { return !s.navFresh; }},
      {"antenna short", [](const ControllerStatus& s) { return s.antennaState == 2; }},
      {"receiver off", [](const ControllerStatus& s) { return !s.gpsPower; }},
      {"signal -101", [](const ControllerStatus& s) { return s.signalDbm == 101; }},
      {"signal none", [](const ControllerStatus& s) { return s.signalDbm == kSignalUnknown; }},
      {"gprs tcp-error", [](const ControllerStatus& s) { return (s.gsmFlags & 0xE0) == 0x40; }},
      {"registered off", [](const ControllerStatus& s) { return !(s.gsmFlags & 0x10) && !(s.gsmFlags & 0x80); }},
      {"sim wrong-pin", [](const ControllerStatus& s) { return (s.gsmFlags & 0x0F) == 0x05; }},
      {"sim absent", [](const ControllerStatus& s) { return !(s.gsmFlags & 0x01); }},
      {"sensor 2 fault", [](const ControllerStatus& s) { return !s.an2Ok && s.an1Ok; }},
      {"fuel 1 77", [](const ControllerStatus& s) { return s.an1 == 77; }},
      {"flash none", [](const ControllerStatus& s) { return s.flashType == 0; }},
      {"fram error", [](const ControllerStatus& s) { return !s.framOk; }},
  };
  for (const Command& c : commands) {
    EXPECT_FALSE(ApplyControlCommand(c.line, controller)) << c.line;
    EXPECT_TRUE(c.shows(Decoded(controller))) << c.line;
  }

  // Pulses add to the counter, a report moves the write pointer, reset
  // gives the track back.
  const ControllerStatus before = Decoded(controller);
  EXPECT_FALSE(ApplyControlCommand("pulses 40", controller));
  EXPECT_EQ(Decoded(controller).counter1, (before.counter1 + 40) & 0xFFFFFF);
  EXPECT_FALSE(ApplyControlCommand("report", controller));
  EXPECT_EQ(Decoded(controller).writePointer, (before.writePointer + 1) % kReportRingSize);
  EXPECT_FALSE(ApplyControlCommand("reset", controller));
  EXPECT_TRUE(Decoded(controller).framOk);

  for (const char* wrong : {"ignition maybe", "input 6 on", "supply twelve", "signal -30", "fuel 1 300", "fly away"}) {
    const auto problem = ApplyControlCommand(wrong, controller);
    ASSERT_TRUE(problem) << wrong;
    EXPECT_NE(problem->find(wrong), std::string::npos);
  }
  EXPECT_FALSE(ApplyControlCommand("# a comment", controller));
  EXPECT_FALSE(ApplyControlCommand("   ", controller));
}

TEST(ControlChannel, LinesWrittenToTheFifoReachTheController) {
  testutil::TempDir dir;
  PtyHost host{Options{}};
  ASSERT_TRUE(host.Start());
  ControlChannel channel(host);
  const std::string path = (dir / "control").string();
  std::string error;
  ASSERT_TRUE(channel.Start(path, &error)) << error;

  // Two writers, one after the other, as two shell commands would be.
  for (const char* line : {"supply 8.5\n", "ignition broken\n"}) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, line, std::strlen(line)), ssize_t(std::strlen(line)));
    ::close(fd);
  }
  const auto applied = [&] {
    return host.Inspect([](const Controller& c) { return c.Live().ignition == IgnitionLine::kBroken && c.Live().supplyVolts; });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!applied() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(applied());

  channel.Stop();
  EXPECT_FALSE(std::filesystem::exists(path));  // the FIFO it made goes with it
  testutil::WriteAll(dir / "file", "x");
  ControlChannel other(host);
  EXPECT_FALSE(other.Start((dir / "file").string(), &error));
  EXPECT_NE(error.find("is not a FIFO"), std::string::npos);
}

}  // namespace
