// orvanta-cli against scripted controllers: one that, as every valid
// controller may, refuses a report start index of 29124 or more (the program
// sends only indices within the ring, exports exactly the reports asked for,
// and writes each format's time as documented), and one that holds another
// configuration than it was sent (write-config --verify lists it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "common/report_items.h"
#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "config/defaults.h"
#include "config/wire_blocks.h"
#include "engine/pty_peer.h"
#include "link/test_controller.h"

using namespace orvanta;

namespace {
using testutil::CliResult;

class ScriptedReports : public testing::Test {
 protected:
  void Serve(uint16_t readPointer, uint16_t writePointer, size_t perBlock) {
    peer_.Start([=, this](const std::string& frame) -> std::string {
      TestController::Bytes request;
      switch (controller_.Take(frame, &request)) {
        case TestController::Got::Request: return controller_.Reply(Answer(request, readPointer, writePointer, perBlock));
        case TestController::Got::Unreadable: return controller_.Challenge();
        default: return {};
      }
    });
  }
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", peer_.Path()});
    return testutil::RunCli(args);
  }
  std::vector<uint16_t> Starts() {
    std::lock_guard<std::mutex> hold(mutex_);
    return starts_;
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }
  // The data rows of a CSV export.
  std::vector<std::string> CsvRows(const char* name) const {
    std::ifstream in(File(name));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    if (!rows.empty()) rows.erase(rows.begin());
    return rows;
  }
  static std::string IsoTime(uint32_t ringIndex) {
    const uint32_t minutes = 8 * 60 + ringIndex;  // the first report is at 08:00 on 2024-05-01
    char text[32];
    std::snprintf(text, sizeof text, "2024-05-%02uT%02u:%02u:00Z", 1 + minutes / 1440, minutes / 60 % 24, minutes % 60);
    return text;
  }

  testutil::TempDir dir_;

 private:
  TestController::Bytes Answer(const TestController::Bytes& request, uint16_t readPointer, uint16_t writePointer,
                               size_t perBlock) {
    if (request.empty()) return {};
    if (request[0] == kCodeStatus) return testutil::StatusItem(readPointer, writePointer);
    if (request[0] != kCodeReportBlock || request.size() < 5) return {};
    const uint16_t start = Get16(&request[3]);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      starts_.push_back(start);
    }
    if (start >= kReportRingSize) return {};  // refused: no such index
    return testutil::BlockItem(start, perBlock, 0);
  }

  PtyPeer peer_;
  TestController controller_;
  std::mutex mutex_;
  std::vector<uint16_t> starts_;
};

// Blocks of 106 run past 250 and 300 reports: only those asked for are
// exported, the newest 250 and the 300 unread.
TEST_F(ScriptedReports, ExportsExactlyTheReportsAskedFor) {
  Serve(700, 1000, 106);
  const CliResult last = Run({"reports", "--last", "250", "--out", File("last.csv"), "--format", "csv"});
  ASSERT_EQ(last.status, 0) << last.err;
  auto rows = CsvRows("last.csv");
  ASSERT_EQ(rows.size(), 250u);
  EXPECT_EQ(rows.front().rfind(IsoTime(750), 0), 0u) << rows.front();
  EXPECT_EQ(rows.back().rfind(IsoTime(999), 0), 0u) << rows.back();

  const CliResult fresh = Run({"reports", "--new", "--out", File("new.csv"), "--format", "csv"});
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  rows = CsvRows("new.csv");
  ASSERT_EQ(rows.size(), 300u);
  EXPECT_EQ(rows.back().rfind(IsoTime(999), 0), 0u) << rows.back();
}

// A full memory with 29000 unread reports from read pointer 17124: the block
// indices go around the ring's end instead of past 29124, and exactly the
// unread reports are exported.
TEST_F(ScriptedReports, UnreadAcrossTheRingsEndStayWithinTheRing) {
  Serve(17124, 17000, 400);
  const CliResult o = Run({"reports", "--new", "--out", File("all.csv"), "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(CsvRows("all.csv").size(), 29000u);
  for (uint16_t start : Starts()) EXPECT_LT(start, kReportRingSize);
}

// One report at 08:00 UTC with --utc-offset +03:00: the text table lists
// Moscow time, the kelmarc file holds UTC - 3 h (the viewer's dispatch export
// for that zone), CSV and GPX hold UTC.
TEST_F(ScriptedReports, UtcOffsetInEveryFormat) {
  Serve(0, 1, 400);
  for (const char* format : {"text", "kelmarc", "csv", "gpx"})
    ASSERT_EQ(Run({"reports", "--last", "1", "--utc-offset", "+03:00", "--out", File(format), "--format", format})
                  .status,
              0)
        << format;
  EXPECT_NE(testutil::ReadAll(File("text")).find("01.05.2024 11:00:00"), std::string::npos);
  EXPECT_NE(testutil::ReadAll(File("csv")).find("2024-05-01T08:00:00Z"), std::string::npos);
  EXPECT_NE(testutil::ReadAll(File("gpx")).find("<time>2024-05-01T08:00:00Z</time>"), std::string::npos);
  const std::string kelmarc = testutil::ReadAll(File("kelmarc"));
  ASSERT_GE(kelmarc.size(), 16u);
  double oleDate = 0;
  std::memcpy(&oleDate, kelmarc.data() + 8, sizeof oleDate);
  EXPECT_NEAR(oleDate, 45413 + 5.0 / 24, 1e-6);  // 2024-05-01 05:00:00

  EXPECT_EQ(Run({"reports", "--last", "1", "--utc-offset", "3h", "--out", File("bad")}).status, 2);
  EXPECT_EQ(Run({"reports", "--last", "1", "--utc-offset", "+03:00", "--offset", "-180", "--out", File("bad")}).status,
            2);
}

// A controller that acknowledges a configuration write but, read back, shows
// it with the server port one higher.
class NormalisingController : public testing::Test {
 protected:
  void SetUp() override {
    peer_.Start([this](const std::string& frame) -> std::string {
      TestController::Bytes request;
      switch (controller_.Take(frame, &request)) {
        case TestController::Got::Request: return controller_.Reply(Answer(request));
        case TestController::Got::Unreadable: return controller_.Challenge();
        default: return {};
      }
    });
  }
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", peer_.Path()});
    return testutil::RunCli(args);
  }
  testutil::TempDir dir_;

 private:
  TestController::Bytes Answer(const TestController::Bytes& request) {
    TestController::Bytes reply;
    for (size_t at = 0; at < request.size();) {
      const uint8_t code = request[at++];
      if (code == kCodeWriteNetwork && at + kNetworkBlockSize <= request.size()) {
        std::copy_n(request.begin() + long(at), kNetworkBlockSize, network_);
        at += kNetworkBlockSize;
        network_[5] = uint8_t(network_[5] + 1);  // the port's low byte (big-endian at 4)
      } else if (code == kCodeWriteEvents && at + kEventsBlockSize <= request.size()) {
        std::copy_n(request.begin() + long(at), kEventsBlockSize, events_);
        at += kEventsBlockSize;
      } else if (code == kCodeReadNetwork) {
        reply.push_back(0x80 | code);
        reply.insert(reply.end(), network_, network_ + kNetworkBlockSize);
        continue;
      } else if (code == kCodeReadEvents) {
        reply.push_back(0x80 | code);
        reply.insert(reply.end(), events_, events_ + kEventsBlockSize);
        continue;
      } else {
        break;
      }
      reply.push_back(0x80 | code);  // acknowledged
    }
    return reply;
  }

  PtyPeer peer_;
  TestController controller_;
  uint8_t network_[kNetworkBlockSize] = {};
  uint8_t events_[kEventsBlockSize] = {};
};

TEST_F(NormalisingController, WriteConfigVerifyListsWhatTheControllerHolds) {
  DeviceConfig config{};
  SetDefaults(&config);
  config.serverPort = 5000;
  config.unused159 = 9;  // not carried: never a difference
  testutil::WriteAll(dir_ / "c.ovp", std::string(reinterpret_cast<const char*>(&config), sizeof config));
  EXPECT_EQ(Run({"write-config", (dir_ / "c.ovp").string()}).status, 0);
  const CliResult verified = Run({"write-config", "--verify", (dir_ / "c.ovp").string()});
  EXPECT_EQ(verified.status, 4);
  EXPECT_NE(verified.err.find("\nserverPort: 5000 -> 5001\n"), std::string::npos) << verified.err;
  EXPECT_EQ(verified.err.find("unused159"), std::string::npos) << verified.err;
}

}  // namespace
