// The report viewer's worker against a scripted controller: real-time
// following lists every new report once, also when the controller's unread
// count falls, when a block fails, and when reports are stored while a turn
// runs, and after the controller was silent for a while; a failed download
// goes on from the block that failed and, stopped meanwhile, keeps its
// reports and tells why; and the count of a last-N request.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "diagnostics/status_encoder.h"
#include "engine/engine_fixture.h"
#include "link/codec/report_encoder.h"
#include "link/controller_time.h"
#include "link/wire_fields.h"
#include "reports/report_worker.h"

namespace {
using namespace orvanta;

constexpr uint32_t kTimeBase = 700000000;  // controller seconds of slot 0's report

// A controller whose ring holds, in slot i, a report stored at kTimeBase + i
// seconds. Blocks give the reports from the start index up to the write
// pointer, `perBlock` at most. After `failFrom` more block requests,
// `failBlocks` of them go unanswered; `failStatus` status requests do.
class Follow : public Engine {
 protected:
  struct Ring {
    uint16_t read = 0, write = 0;
    size_t perBlock = 400;
    int failFrom = 0;
    int failBlocks = 0;
    int failStatus = 0;
    int storeOnBlock = 0;  // reports stored just before the next block is read
  };

  void SetUp() override {
    Engine::SetUp();
    peer.Start([this](const std::string& frame) -> std::string {
      Bytes request;
      switch (controller.Take(frame, &request)) {
        case Got::Request: break;
        case Got::Unreadable: return controller.Challenge();
        default: return {};
      }
      std::lock_guard<std::mutex> hold(mutex_);
      if (request.empty()) return {};
      if (request[0] == kCodeStatus) {
        ++statusRequests_;
        if (ring_.failStatus > 0) {
          --ring_.failStatus;
          return {};
        }
        return controller.Reply(StatusItem());
      }
      if (request[0] == kCodeReportBlock && request.size() >= 5) {
        ++blockRequests_;
        if (ring_.failFrom > 0) {
          --ring_.failFrom;
        } else if (ring_.failBlocks > 0) {
          --ring_.failBlocks;
          return {};  // silence: the exchange times out
        }
        ring_.write = uint16_t(ring_.write + ring_.storeOnBlock);
        ring_.storeOnBlock = 0;
        return controller.Reply(BlockItem(Get16(&request[3])));
      }
      return {};
    });
    ReportWorkerEvents events;
    events.onBlock = [this](std::vector<ReportPoint> block) {
      for (const ReportPoint& p : block) listed.push_back(*TimeToSeconds(p.time) - kTimeBase);
    };
    events.onClear = [this] {
      ++clears;
      listed.clear();
    };
    events.onTitle = [this](const std::string& title) { titles.push_back(title); };
    events.onProblem = [this](const std::string& problem) { problems.push_back(problem); };
    worker = std::make_unique<ReportWorker>(session, events);
  }

  template <class F>
  void Change(F&& f) {
    std::lock_guard<std::mutex> hold(mutex_);
    f(ring_);
  }
  int BlockRequests() {
    std::lock_guard<std::mutex> hold(mutex_);
    return blockRequests_;
  }
  int StatusRequests() {
    std::lock_guard<std::mutex> hold(mutex_);
    return statusRequests_;
  }
  // A job that is never stopped and does not wait.
  static ReportWorker::Control Unstopped() {
    return {[] { return false; }, [](int) { return false; }};
  }
  bool Turn() { return worker->FollowTurn(Unstopped()); }
  ReportDownloadEnd Download(int request) { return worker->Download(request, {}, Unstopped()); }
  // Slots first..last-1, as listed in the order received.
  static std::vector<uint32_t> Slots(uint32_t first, uint32_t last) {
    std::vector<uint32_t> slots;
    for (uint32_t s = first; s < last; ++s) slots.push_back(s);
    return slots;
  }
  // Starts following with `unread` reports before the write pointer 100.
  void StartFollowing(uint16_t unread) {
    Change([&](Ring& r) {
      r.write = 100;
      r.read = uint16_t(100 - unread);
    });
    ASSERT_EQ(Download(kRequestStartFollow), ReportDownloadEnd::kComplete);
    ASSERT_EQ(listed, Slots(100 - unread, 100));
  }

  std::unique_ptr<ReportWorker> worker;
  std::vector<uint32_t> listed;
  std::vector<std::string> titles, problems;
  int clears = 0;

 private:
  Bytes StatusItem() const {
    ControllerStatus status{};
    status.navValid = true;
    status.readPointer = ring_.read;
    status.writePointer = ring_.write;
    Bytes item(1 + 128);
    item[0] = 0x80 | kCodeStatus;
    item.resize(1 + EncodeStatus(status, item.data() + 1, item.size() - 1));
    return item;
  }
  Bytes BlockItem(uint16_t start) const {
    const size_t available = start < ring_.write ? size_t(ring_.write - start) : 0;
    const size_t count = std::min(available, ring_.perBlock);
    std::vector<WireRecord> records(count);
    for (size_t i = 0; i < count; ++i) {
      records[i].a = 19 << 2;  // TIME
      records[i].time = kTimeBase + uint32_t(start + i);
    }
    Bytes item(3 + 12000);
    item[0] = 0x80 | kCodeReportBlock;
    Put16(&item[1], uint16_t(ring_.write - start - count));
    const EncodedBlock block =
        EncodeReportBlock(records.data(), count, start, BlockEncoding{}, item.data() + 3, item.size() - 3);
    item.resize(3 + block.bytes);
    return item;
  }

  std::mutex mutex_;
  Ring ring_;
  int statusRequests_ = 0, blockRequests_ = 0;
};

TEST_F(Follow, EveryNewReportIsListedOnceAndAQuietTurnAsksOnlyForTheStatus) {
  StartFollowing(10);
  Change([](Ring& r) { r.write = 103; });
  Turn();
  EXPECT_EQ(listed, Slots(90, 103));
  const int blocks = BlockRequests(), statuses = StatusRequests();
  Turn();
  EXPECT_EQ(BlockRequests(), blocks) << "nothing new: no report request";
  EXPECT_EQ(StatusRequests(), statuses + 1);
  EXPECT_EQ(listed, Slots(90, 103));
}

// The controller sent its reports away: the unread count fell to 0. Nothing
// is fetched, and the following goes on from the new count.
TEST_F(Follow, UnreadCountFallingListsNoOldReportAgain) {
  StartFollowing(10);
  const int blocks = BlockRequests();
  Change([](Ring& r) { r.read = 100; });
  Turn();
  EXPECT_EQ(BlockRequests(), blocks);
  EXPECT_EQ(worker->UnreadBaseline(), 0);
  EXPECT_EQ(listed, Slots(90, 100));
  Change([](Ring& r) { r.write = 102; });
  Turn();
  EXPECT_EQ(listed, Slots(90, 102));
}

// The controller sends its reports away as it stores them (GPRS): the read
// pointer keeps up with the write pointer, yet every report is listed.
TEST_F(Follow, ReportsSentAwayAsTheyAreStoredAreStillListed) {
  StartFollowing(10);
  Change([](Ring& r) { r.write = r.read = 103; });
  Turn();
  EXPECT_EQ(listed, Slots(90, 103));
  Change([](Ring& r) {
    r.write = 105;
    r.read = 104;
  });
  Turn();
  EXPECT_EQ(listed, Slots(90, 105));
}

// Pointers that went back (the controller's memory was reset) fetch nothing;
// the following goes on from there.
TEST_F(Follow, PointersGoingBackFetchNothing) {
  StartFollowing(10);
  const int blocks = BlockRequests();
  Change([](Ring& r) { r.write = r.read = 0; });
  Turn();
  EXPECT_EQ(BlockRequests(), blocks);
  Change([](Ring& r) { r.write = 2; });
  Turn();
  std::vector<uint32_t> expected = Slots(90, 100);
  expected.push_back(0);
  expected.push_back(1);
  EXPECT_EQ(listed, expected);
}

// A block that fails every attempt in the following keeps the rows listed,
// and the next turn fetches what the failed one missed.
TEST_F(Follow, FailedBlockKeepsTheRowsAndIsFetchedOnTheNextTurn) {
  StartFollowing(10);
  Change([](Ring& r) {
    r.write = 105;
    r.failBlocks = ControllerSession::kAttempts;
  });
  Turn();
  EXPECT_EQ(clears, 1) << "only the download's own start emptied the list";
  EXPECT_EQ(listed, Slots(90, 100));
  Turn();
  EXPECT_EQ(listed, Slots(90, 105));
}

// A report stored between the status and the block comes with the block; the
// next turn does not fetch it again.
TEST_F(Follow, ReportStoredWhileATurnRunsIsNotListedTwice) {
  StartFollowing(10);
  Change([](Ring& r) {
    r.write = 102;
    r.storeOnBlock = 1;
  });
  Turn();
  EXPECT_EQ(listed, Slots(90, 103));
  Turn();
  EXPECT_EQ(listed, Slots(90, 103));
  // The same for the first download of the following.
  Change([](Ring& r) { r.storeOnBlock = 2; });
  EXPECT_EQ(Download(kRequestStartFollow), ReportDownloadEnd::kComplete);
  EXPECT_EQ(listed, Slots(90, 105));
  Turn();
  EXPECT_EQ(listed, Slots(90, 105));
}

// A lost reply costs one more attempt at its block. A block that fails
// every attempt is asked for again after a pause, from where the download
// stopped: nothing received is asked for again or taken off the list.
TEST_F(Follow, FailedDownloadGoesOnFromTheBlockThatFailed) {
  for (int failed : {1, ControllerSession::kAttempts + 1}) {
    SCOPED_TRACE(failed);
    Change([failed](Ring& r) {
      r.write = 50;
      r.read = 40;
      r.perBlock = 4;
      r.failFrom = 1;
      r.failBlocks = failed;
    });
    listed.clear();
    clears = 0;
    const int blocks = BlockRequests();
    EXPECT_EQ(Download(kRequestNew), ReportDownloadEnd::kComplete);
    EXPECT_EQ(listed, Slots(40, 50));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(BlockRequests() - blocks, 3 + failed);  // blocks of 4, 4 and 2
  }
}

// Stopped while its block fails, a download keeps what it received and
// tells how far it came and why, in its progress and in the title.
TEST_F(Follow, DownloadStoppedOnASilentLineKeepsItsReportsAndSaysWhy) {
  Change([](Ring& r) {
    r.write = 50;
    r.read = 40;
    r.perBlock = 4;
    r.failFrom = 1;
    r.failBlocks = 100;
  });
  const ReportWorker::Control stopAtThePause{[] { return false; }, [](int) { return true; }};
  EXPECT_EQ(worker->Download(kRequestLast, "10", stopAtThePause), ReportDownloadEnd::kCut);
  EXPECT_EQ(listed, Slots(40, 44));
  const std::string cut = "Загружено 4 из 10: нет связи с контроллером";
  EXPECT_EQ(DownloadCutText(4, 10), cut);
  EXPECT_EQ(problems, std::vector<std::string>{cut});
  EXPECT_EQ(titles, std::vector<std::string>{cut});
  // No status, no count.
  EXPECT_EQ(DownloadCutText(0, -1), "Загружено 0: нет связи с контроллером");
}

// A first download cut short while the controller did not answer goes on
// in the turns, from where it stopped; then the new reports come.
TEST_F(Follow, FirstDownloadCutShortGoesOnInTheTurns) {
  Change([](Ring& r) {
    r.write = 100;
    r.read = 90;
    r.perBlock = 4;
    r.failFrom = 1;
    r.failBlocks = 100;
  });
  const ReportWorker::Control stopAtThePause{[] { return false; }, [](int) { return true; }};
  EXPECT_EQ(worker->Download(kRequestStartFollow, {}, stopAtThePause), ReportDownloadEnd::kCut);
  EXPECT_EQ(listed, Slots(90, 94));
  Change([](Ring& r) {
    r.failBlocks = 0;
    r.write = 102;
  });
  EXPECT_TRUE(Turn());
  EXPECT_TRUE(Turn());
  EXPECT_EQ(listed, Slots(90, 102));
  EXPECT_EQ(clears, 1);
}

// Turns the controller does not answer keep the rows and say so in the
// title; the first one it answers fetches what it stored meanwhile, once.
TEST_F(Follow, FollowingGoesOnWhenTheControllerAnswersAgain) {
  StartFollowing(10);
  const std::string following = "Просмотр отчетов в режиме реального времени";
  Change([](Ring& r) {
    r.write = 102;
    r.failStatus = 2 * ControllerSession::kAttempts;
  });
  EXPECT_FALSE(Turn());
  EXPECT_FALSE(Turn());
  EXPECT_EQ(titles.back(), following + ": нет связи с контроллером");
  EXPECT_EQ(listed, Slots(90, 100));
  Change([](Ring& r) { r.write = 105; });
  EXPECT_TRUE(Turn());
  EXPECT_EQ(titles.back(), following);
  EXPECT_EQ(listed, Slots(90, 105));
  EXPECT_TRUE(Turn());
  EXPECT_EQ(listed, Slots(90, 105));
}

TEST(LastReportCount, DigitsUpToTheMemorysSize) {
  struct Case {
    const char* text;
    int count;
  };
  const Case cases[] = {{"", 0}, {"0", 0}, {"500", 500}, {"00012", 12}, {"29124", 29124}, {"99999", 29124}, {"7x", 7}};
  for (const Case& c : cases) EXPECT_EQ(LastReportCount(c.text), c.count) << c.text;
}

}  // namespace
