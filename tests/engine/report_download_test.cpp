// Report downloads against a scripted controller: which start indexes the
// program asks for, and what it does when the controller's answers do not add
// up to what its status promised.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "common/report_items.h"
#include "engine/engine_fixture.h"
#include "reports/report_download.h"

using namespace orvanta;

namespace {

// A controller whose status shows the given pointers and whose report blocks
// hold `perBlock` reports each until `stock` are given, then none. It notes
// the start index of every report request and, as every valid controller
// may, refuses an index outside the ring (0..29123) by not answering.
class Download : public Engine {
 protected:
  struct Script {
    uint16_t readPointer = 0, writePointer = 0;
    size_t stock = 0, perBlock = 0;
  };

  void SetUp() override {
    Engine::SetUp();
    ServeWith([this](const Bytes& request) -> Bytes {
      std::lock_guard<std::mutex> hold(mutex_);
      if (request.empty()) return {};
      if (request[0] == kCodeStatus) return testutil::StatusItem(script_.readPointer, script_.writePointer);
      if (request[0] == kCodeReportBlock && request.size() >= 5) {
        const uint16_t start = Get16(&request[3]);
        starts_.push_back(start);
        if (start >= kReportRingSize) return {};
        size_t sent = 0;
        const Bytes item = testutil::BlockItem(start, std::min(script_.stock, script_.perBlock), 0, &sent);
        script_.stock -= sent;
        return item;
      }
      return {};
    });
  }

  void Play(const Script& script) {
    std::lock_guard<std::mutex> hold(mutex_);
    script_ = script;
    starts_.clear();
  }
  std::vector<uint16_t> Starts() {
    std::lock_guard<std::mutex> hold(mutex_);
    return starts_;
  }

  ReportDownloadSink Sink() {
    ReportDownloadSink sink;
    sink.onBlock = [this](const ReportPoint* p, size_t count) { points.insert(points.end(), p, p + count); };
    return sink;
  }
  // Downloads as the command line does; the reports go to `points`.
  bool Run(int n) {
    points.clear();
    ReportDownload download(session, Sink());
    const bool ok = download.DownloadReports(n);
    endedEarly = download.EndedEarly();
    return ok;
  }
  std::vector<ReportPoint> points;
  bool endedEarly = false;

 private:
  std::mutex mutex_;
  Script script_;
  std::vector<uint16_t> starts_;
};

// Last n: n places before the write pointer; unread: from the read pointer.
// Every further block starts where the reports received so far end. Each
// index is taken around the ring of 29124 places, never sent beyond it.
TEST_F(Download, StartIndexesFollowThePointersAroundTheRing) {
  struct Case {
    int n;
    uint16_t read, write;
    std::vector<uint16_t> starts;
  };
  const Case cases[] = {
      {500, 0, 100, {28724, 28830, 28936, 29042, 24}},  // -400, then 106 further each time
      {-1, 29000, 100, {29000, 29106, 88}},             // 224 unread across the ring's end
      {106, 7, 5000, {4894}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Play({c.read, c.write, 10000, 106});
    ASSERT_TRUE(Run(c.n));
    EXPECT_EQ(Starts(), c.starts);
    EXPECT_FALSE(endedEarly);
  }
}

// "The last n" asks for at most 29123 reports: the write pointer's own slot
// (29124 back) could mean no report as well as the whole ring.
TEST_F(Download, TheLastAskForAtMostOneFewerThanTheRing) {
  for (int n : {29124, 40000}) {
    Play({0, 100, 106, 106});  // one block, then nothing more
    ASSERT_TRUE(Run(n));
    EXPECT_EQ(Starts().front(), 101);
  }
}

// A full memory with 29000 unread reports from read pointer 17124: the
// indices run around the ring's end and never reach 29124, so the download
// gets every one of them.
TEST_F(Download, UnreadAcrossTheRingsEndAreAllFetched) {
  Play({17124, 17000, 40000, 400});
  ASSERT_TRUE(Run(-1));
  const std::vector<uint16_t> starts = Starts();
  ASSERT_EQ(starts.size(), 73u);  // 72 blocks of 400 and one of 200 or more
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i], (17124 + 400 * i) % 29124) << i;
  EXPECT_GE(points.size(), 29000u);
}

// A real-time turn asks for the new reports from the write pointer back,
// around the ring as well.
TEST_F(Download, RealTimeTurnStartsAroundTheRing) {
  Play({29000, 50, 100, 60});  // 174 unread; the controller holds the 100 new ones
  ReportDownload download(session, Sink());
  download.SetUnreadBaseline(74);
  ASSERT_TRUE(download.PollRealTime());
  EXPECT_EQ(Starts(), (std::vector<uint16_t>{29074, 10}));  // 100 new from 50 - 100
  EXPECT_EQ(download.Expected(), 100);
  EXPECT_EQ(download.UnreadBaseline(), 174);
}

// A controller that runs dry before the promised count ends the download
// with what it gave, instead of being asked for the same index forever.
TEST_F(Download, ControllerWithNothingMoreEndsTheDownloadEarly) {
  Play({100, 600, 150, 100});  // 500 unread promised, 150 given
  ASSERT_TRUE(Run(-1));
  EXPECT_TRUE(endedEarly);
  EXPECT_EQ(points.size(), 150u);
  EXPECT_EQ(Starts(), (std::vector<uint16_t>{100, 200, 250}));
}

}  // namespace
