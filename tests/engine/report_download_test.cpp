// Report downloads against a scripted controller: which start indexes the
// program asks for, and what it does when the controller's answers do not add
// up to what its status promised.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "diagnostics/status_encoder.h"
#include "engine/engine_fixture.h"
#include "link/codec/report_encoder.h"
#include "link/wire_fields.h"
#include "reports/report_download.h"

namespace {

// A controller whose status shows the given pointers and whose report blocks
// hold `perBlock` reports each until `stock` are given, then none. It notes
// the start index of every report request.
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
      if (request[0] == OVDRV_CODE_STATUS) return StatusItem();
      if (request[0] == OVDRV_CODE_REPORT_BLOCK && request.size() >= 5) {
        starts_.push_back(OVDRV_Get16(&request[3]));
        return BlockItem();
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

  // Downloads as the command line does; the reports go to `points`.
  bool Run(int n) {
    points.clear();
    ReportDownloadSink sink;
    sink.onBlock = [this](const OVDRV_Point_t* p, size_t count) { points.insert(points.end(), p, p + count); };
    CReportDownload download(*port, sink);
    const bool ok = download.DownloadReports(n);
    endedEarly = download.EndedEarly();
    return ok;
  }
  std::vector<OVDRV_Point_t> points;
  bool endedEarly = false;

 private:
  Bytes StatusItem() const {
    OVDRV_Status_t status{};
    status.navValid = true;  // else the navigation bytes, pointers included, are all 0xFF
    status.readPointer = script_.readPointer;
    status.writePointer = script_.writePointer;
    Bytes item(1 + 128);
    item[0] = 0x80 | OVDRV_CODE_STATUS;
    item.resize(1 + EncodeStatus(status, item.data() + 1, item.size() - 1));
    return item;
  }
  Bytes BlockItem() {
    const size_t count = std::min(script_.stock, script_.perBlock);
    script_.stock -= count;
    std::vector<OVDRV_WireRecord_t> records(count);
    for (size_t i = 0; i < count; ++i) records[i].time = uint32_t(1000 + i);
    // The reply: the unread count, then the compressed block.
    Bytes item(3 + 1000);
    item[0] = 0x80 | OVDRV_CODE_REPORT_BLOCK;
    OVDRV_Put16(&item[1], uint16_t(script_.stock));
    const OVDRV_EncodedBlock_t block =
        OVDRV_EncodeBlock(records.data(), count, 0, OVDRV_BlockEncoding_t{}, item.data() + 3, item.size() - 3);
    item.resize(3 + block.bytes);
    return item;
  }

  std::mutex mutex_;
  Script script_;
  std::vector<uint16_t> starts_;
};

// Last n: n places before the write pointer, sent as the low 16 bits without
// reducing it to the ring; unread: from the read pointer. Every further block
// starts where the reports received so far end, again as its low 16 bits.
TEST_F(Download, StartIndexesFollowThePointersAndWhatCame) {
  struct Case {
    int n;
    uint16_t read, write;
    std::vector<uint16_t> starts;
  };
  const Case cases[] = {
      {500, 0, 100, {0xFE70, 0xFEDA, 0xFF44, 0xFFAE, 0x0018}},  // -400, then 106 further each time
      {-1, 29000, 100, {29000, 29106, 29212}},                  // 224 unread, past the ring's end unreduced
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
