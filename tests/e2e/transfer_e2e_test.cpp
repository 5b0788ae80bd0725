// Report download and firmware update against the simulated controller, also
// with the faults a real line shows.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "e2e/sim_session.h"
#include "firmware/firmware_file.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_update.h"
#include "link/codec/wire_record.h"
#include "reports/report_download.h"

using namespace orvanta;

namespace {
using orvanta::sim::Controller;
using orvanta::sim::Options;

class Transfer : public SimSession {
 protected:
  std::vector<ReportPoint> points;
  std::vector<int> progress;

  // Downloads the last `n` reports (-1: the unread ones) as the command line does.
  bool Download(int n) {
    ReportDownloadSink sink;
    sink.onBlock = [this](const ReportPoint* p, size_t count) { points.insert(points.end(), p, p + count); };
    sink.onClear = [this] { points.clear(); };
    ReportDownload download(*session, sink);
    return download.DownloadReports(n);
  }

  // What the controller holds: its newest `n` reports, oldest first.
  std::vector<ReportPoint> Held(uint32_t n) {
    const auto records = Sim([n](const Controller& c) { return c.Reports().Newest(n); });
    std::vector<ReportPoint> expected;
    for (const WireRecord& r : records) expected.push_back(r.ToPoint());
    return expected;
  }
};

// The most "the last n" asks for: all but the report in the write pointer's
// slot, which a start index cannot name without doubt (it could mean none).
TEST_F(Transfer, WholeMemoryDownloadsExactly) {
  Start(Options{});
  ASSERT_TRUE(Download(29124));
  ASSERT_EQ(points.size(), 29123u);
  EXPECT_TRUE(points == Held(29123));
  // Every coder mode of the blocks was used on the way.
  EXPECT_TRUE(Sim([](const Controller& c) { return c.Modes().Unwritten() == 0; }));
}

TEST_F(Transfer, UnreadReportsAreTheNewest) {
  Options options;
  options.unread = 1500;
  Start(options);
  ASSERT_TRUE(Download(-1));
  EXPECT_TRUE(points == Held(1500));
}

struct Fault {
  const char* name;
  uint32_t corruptEvery, silentEvery, restartAfter;
  bool noise;
};
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class Faults : public Transfer, public testing::WithParamInterface<Fault> {};

// Corrupted and lost replies cost a repeated block; restarts a new session;
// noise nothing. The reports arrive complete and in order all the same.
TEST_P(Faults, DownloadSurvives) {
  Options options;
  options.reports = 2000;
  options.corruptEvery = GetParam().corruptEvery;
  options.silentEvery = GetParam().silentEvery;
  options.restartAfter = GetParam().restartAfter;
  options.noise = GetParam().noise;
  Start(options);
  ASSERT_TRUE(Download(2000));
  const auto held = Held(2000);
  EXPECT_EQ(points.size(), held.size());
  for (size_t i = 0; i < std::min(points.size(), held.size()); ++i)
    if (!(points[i] == held[i])) {
      ADD_FAILURE() << "first difference at " << i;
      break;
    }
  const auto count = Sim([](const Controller& c) { return c.Count(); });
  if (GetParam().corruptEvery) EXPECT_GT(count.corrupted, 0u);
  if (GetParam().silentEvery) EXPECT_GT(count.silenced, 0u);
  if (GetParam().restartAfter) EXPECT_GT(count.restarts, 0u);
}

INSTANTIATE_TEST_SUITE_P(Line, Faults,
                         testing::Values(Fault{"corruption", 5, 0, 0, false}, Fault{"silence", 0, 6, 0, false},
                                         Fault{"restarts", 0, 0, 6, false}, Fault{"noise", 0, 0, 0, true},
                                         Fault{"all", 7, 9, 11, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, SilentControllerFailsTheDownloadAndKeepsNothing) {
  Options options;
  options.silentEvery = 1;
  Start(options);
  EXPECT_FALSE(Download(100));
  EXPECT_TRUE(points.empty());
}

class Firmware : public Transfer {
 protected:
  std::vector<uint8_t> file;

  void Load(uint32_t blocks, uint32_t versionWord = 0x07120400u) {
    std::vector<uint8_t> image(blocks * 128);
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13 + i / 128);
    file = MakeFirmwareImage(versionWord, 760000000u, image);
    port->SetFirmware(file.data(), file.size());
  }

  FirmwareUpdateOutcome Update(const std::atomic<bool>* abort = nullptr, int failuresWithoutProgress = 1) {
    FirmwareUpdate update(*port);
    FirmwareUpdate::Options o;
    o.progress = [this](int percent) { progress.push_back(percent); };
    if (abort) o.abort = [abort] { return abort->load(); };
    o.failuresWithoutProgress = failuresWithoutProgress;
    return update.Run(o);
  }

  static Options Quick() {
    Options options;
    options.firmwareRestartDelayMs = 200;
    return options;
  }
};

TEST_F(Firmware, TwentyBlocksInThreeStepsAndTheRestartConfirms) {
  Start(Quick());
  Load(20);
  EXPECT_EQ(Update(), FirmwareUpdateOutcome::Done);
  EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
  Sim([this](const Controller& c) {
    EXPECT_FALSE(c.InstalledFirmware().empty());
    if (!c.InstalledFirmware().empty()) EXPECT_TRUE(c.InstalledFirmware().back() == file);
    EXPECT_EQ(c.VersionWord(), 0x07120400u);
    return 0;
  });
  EXPECT_EQ(link->rx.version[1], 0x12);  // the restarted controller's challenge carried the new version
}

TEST_F(Firmware, InterruptedUpdateResumesWhereItStopped) {
  Start(Quick());
  Load(20);
  std::atomic<bool> abort{false};
  FirmwareUpdate first(*port);
  FirmwareUpdate::Options o;
  o.progress = [&](int percent) {
    progress.push_back(percent);
    abort = true;
  };
  o.abort = [&] { return abort.load(); };
  EXPECT_EQ(first.Run(o), FirmwareUpdateOutcome::Aborted);
  EXPECT_EQ(Sim([](const Controller& c) { return c.FirmwareTransfer().Held(); }), 7u);

  progress.clear();
  Connect();  // a new run of the program
  port->SetFirmware(file.data(), file.size());
  EXPECT_EQ(Update(), FirmwareUpdateOutcome::Done);
  EXPECT_EQ(progress, (std::vector<int>{66, 100}));
}

TEST_F(Firmware, AnotherImageOnTheControllerRestartsFromTheHeader) {
  Start(Quick());
  Load(20);
  std::atomic<bool> abort{true};
  EXPECT_EQ(Update(&abort), FirmwareUpdateOutcome::Aborted);
  Load(14, 0x07120401u);  // a different image: the controller's blocks do not match
  progress.clear();
  EXPECT_EQ(Update(), FirmwareUpdateOutcome::Done);
  EXPECT_EQ(progress, (std::vector<int>{46, 93, 100}));
}
// On a line that loses requests and replies, an update that reads where the
// controller stands after each failure completes, whichever frame is lost
// (the last one included), sending each block about once; the dialog's way
// (the first failure ends it) does not.
TEST_F(Firmware, LossyLineUpdateGoesOnFromWhatTheControllerHolds) {
  for (uint32_t every = 3; every <= 8; ++every) {
    SCOPED_TRACE(every);
    Options options = Quick();
    options.silentEvery = every % 2 ? every : 0;
    options.corruptEvery = every % 2 ? 0 : every;
    Start(options);
    Load(20);
    progress.clear();
    ASSERT_EQ(Update(nullptr, 6), FirmwareUpdateOutcome::Done);
    EXPECT_EQ(progress.back(), 100);
    Sim([this](const Controller& c) {
      EXPECT_EQ(c.InstalledFirmware().size(), 1u);
      if (!c.InstalledFirmware().empty()) {
        EXPECT_TRUE(c.InstalledFirmware().back() == file);
      }
      EXPECT_LE(c.Count().firmwareBlocks, 21u + 7u * (c.Count().silenced + c.Count().corrupted));
      return 0;
    });
    TearDown();
    host.reset();
    session.reset();
    port = nullptr;
  }
  Options options = Quick();
  options.silentEvery = 3;
  Start(options);
  Load(20);
  EXPECT_EQ(Update(), FirmwareUpdateOutcome::Failed);
}

}  // namespace
