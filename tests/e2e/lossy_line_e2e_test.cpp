// orvanta-cli on a bad line: the simulated controller corrupts reply frames,
// ignores requests, sends noise and short frames, and restarts (forgetting
// its session), all at once. Every command whose request is safe to repeat
// succeeds each time, and a firmware update completes sending each block
// about once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "firmware/firmware_image.h"
#include "sim/pty_host.h"

using namespace orvanta;

namespace {
using orvanta::sim::Controller;
using testutil::CliResult;

// A simulated controller on a bad line.
orvanta::sim::Options Lossy(orvanta::sim::Options options = {}) {
  options.password = "s3cret";
  options.corruptEvery = 11;
  options.silentEvery = 13;
  options.restartAfter = 7;
  options.noise = true;
  return options;
}

CliResult RunOn(orvanta::sim::PtyHost& host, std::vector<std::string> args) {
  args.insert(args.begin(), {"--port", host.DevicePath()});
  return testutil::RunCli(args, {"ORVANTA_PASSWORD=s3cret"});
}

orvanta::sim::Counters CountOf(orvanta::sim::PtyHost& host) {
  return host.Inspect([](const Controller& c) { return c.Count(); });
}

class LossyLine : public testing::Test {
 protected:
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  testutil::TempDir dir_;
};

// Each command runs 20 times on a line of its own; the lines run side by
// side, since most of the time goes into waiting out lost replies.
TEST_F(LossyLine, SafeCommandsSucceedEveryTime) {
  const std::vector<std::vector<std::string>> commands = {
      {"identify"},
      {"status", "--json"},
      {"stats"},
      {"read-config", File("read.ovp")},
      {"write-config", File("write.ovp")},
      {"set-id", "4"},
      {"set-password", "s3cret"},
      {"reports", "--last", "450", "--out", File("r.csv"), "--format", "csv"},
  };
  constexpr int kRuns = 20;
  std::vector<std::string> failures(commands.size());
  std::vector<orvanta::sim::Counters> counts(commands.size());
  std::vector<std::thread> lines;
  for (size_t i = 0; i < commands.size(); ++i)
    lines.emplace_back([&, i] {
      orvanta::sim::PtyHost host(Lossy());
      if (!host.Start()) {
        failures[i] = "the simulated controller did not start";
        return;
      }
      if (commands[i][0] == "write-config" && RunOn(host, {"read-config", File("write.ovp")}).status != 0)
        failures[i] = "no profile to write";
      for (int run = 0; run < kRuns && failures[i].empty(); ++run) {
        const CliResult o = RunOn(host, commands[i]);
        if (o.status != 0) failures[i] = "run " + std::to_string(run) + ": " + o.err;
      }
      counts[i] = CountOf(host);
      host.Stop();
    });
  for (std::thread& line : lines) line.join();

  orvanta::sim::Counters total;
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(failures[i], "") << commands[i][0];
    total.corrupted += counts[i].corrupted;
    total.silenced += counts[i].silenced;
    total.restarts += counts[i].restarts;
  }
  // The lines really were as bad as they should be.
  EXPECT_GT(total.corrupted, 20u);
  EXPECT_GT(total.silenced, 20u);
  EXPECT_GT(total.restarts, 20u);
}

TEST_F(LossyLine, FirmwareUpdateCompletesSendingEachBlockAboutOnce) {
  orvanta::sim::Options options;
  options.firmwareRestartDelayMs = 300;
  orvanta::sim::PtyHost host(Lossy(options));
  ASSERT_TRUE(host.Start());
  std::vector<uint8_t> image(300 * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 7 + i / 128);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x07120400u, 760000000u, image);
  testutil::WriteAll(dir_ / "ov.prg", std::string(file.begin(), file.end()));

  const CliResult o = RunOn(host, {"firmware-update", File("ov.prg")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("Обновление ПО выполнено успешно."), std::string::npos) << o.err;
  host.Inspect([&](const Controller& c) {
    EXPECT_FALSE(c.InstalledFirmware().empty());
    if (!c.InstalledFirmware().empty()) {
      EXPECT_TRUE(c.InstalledFirmware().back() == file);
    }
    return 0;
  });
  const orvanta::sim::Counters count = CountOf(host);
  EXPECT_GT(count.silenced + count.corrupted, 3u);
  EXPECT_GE(count.firmwareBlocks, 301u);
  EXPECT_LE(count.firmwareBlocks, 301u * 5 / 4) << "blocks sent again beyond the lost frames";
  host.Stop();
}

}  // namespace
