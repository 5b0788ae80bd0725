// orvanta-cli on a bad line: the simulated controller corrupts reply frames,
// ignores requests, sends noise and short frames, and restarts (forgetting
// its session), all at once. Every command whose request is safe to repeat
// succeeds each time, and a firmware update completes sending each block
// about once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "firmware/firmware_image.h"
#include "sim/pty_host.h"

namespace {
using ovdrv::sim::Controller;
using testutil::CliResult;

class LossyLine : public testing::Test {
 protected:
  void Start(ovdrv::sim::Options options) {
    options.password = "s3cret";
    options.corruptEvery = 11;
    options.silentEvery = 13;
    options.restartAfter = 7;
    options.noise = true;
    host_ = std::make_unique<ovdrv::sim::PtyHost>(options);
    ASSERT_TRUE(host_->Start());
  }
  void TearDown() override {
    if (host_) host_->Stop();
  }
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", host_->DevicePath()});
    return testutil::RunCli(args, {"ORVANTA_PASSWORD=s3cret"});
  }
  ovdrv::sim::Counters Count() {
    return host_->Inspect([](const Controller& c) { return c.Count(); });
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }

  testutil::TempDir dir_;
  std::unique_ptr<ovdrv::sim::PtyHost> host_;
};

TEST_F(LossyLine, SafeCommandsSucceedEveryTime) {
  Start({});
  ASSERT_EQ(Run({"read-config", File("c.ovp")}).status, 0);
  const std::vector<std::vector<std::string>> commands = {
      {"identify"},
      {"status", "--json"},
      {"stats"},
      {"read-config", File("c.ovp")},
      {"write-config", File("c.ovp")},
      {"set-id", "4"},
      {"set-password", "s3cret"},
      {"reports", "--last", "450", "--out", File("r.csv"), "--format", "csv"},
  };
  constexpr int kRuns = 20;
  for (const auto& command : commands)
    for (int run = 0; run < kRuns; ++run) {
      const CliResult o = Run(command);
      ASSERT_EQ(o.status, 0) << command[0] << " run " << run << ": " << o.err;
    }
  // The line really was as bad as it should be.
  const ovdrv::sim::Counters count = Count();
  EXPECT_GT(count.corrupted, 20u);
  EXPECT_GT(count.silenced, 20u);
  EXPECT_GT(count.restarts, 20u);
}

TEST_F(LossyLine, FirmwareUpdateCompletesSendingEachBlockAboutOnce) {
  ovdrv::sim::Options options;
  options.firmwareRestartDelayMs = 300;
  Start(options);
  std::vector<uint8_t> image(300 * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 7 + i / 128);
  const std::vector<uint8_t> file = OVDRV_MakeFirmwareImage(0x07120400u, 760000000u, image);
  testutil::WriteAll(dir_ / "ov.prg", std::string(file.begin(), file.end()));

  const CliResult o = Run({"firmware-update", File("ov.prg")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("Обновление ПО выполнено успешно."), std::string::npos) << o.err;
  host_->Inspect([&](const Controller& c) {
    EXPECT_FALSE(c.InstalledFirmware().empty());
    if (!c.InstalledFirmware().empty()) {
      EXPECT_TRUE(c.InstalledFirmware().back() == file);
    }
    return 0;
  });
  const ovdrv::sim::Counters count = Count();
  EXPECT_GT(count.silenced + count.corrupted, 3u);
  EXPECT_GE(count.firmwareBlocks, 301u);
  EXPECT_LE(count.firmwareBlocks, 301u * 5 / 4) << "blocks sent again beyond the lost frames";
}

}  // namespace
