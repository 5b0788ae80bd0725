// The stored track: the same for the same seed, plausible as a vehicle's day,
// and carried exactly through the report encoder and the program's decoder in
// every coder mode.
#include "sim/track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "codec/every_mode.h"
#include "link/codec/report_codec.h"
#include "link/codec/report_encoder.h"
#include "link/wire_fields.h"

using namespace orvanta;

namespace {
using orvanta::sim::TrackGenerator;
using Records = std::vector<WireRecord>;

constexpr uint32_t kStart = 718272000;

Records Make(uint64_t seed, size_t n) {
  TrackGenerator track(seed, kStart);
  Records out;
  for (size_t i = 0; i < n; ++i) out.push_back(track.Next());
  return out;
}

TEST(Track, SameSeedSameTrackOtherSeedAnother) {
  EXPECT_EQ(Make(7, 400), Make(7, 400));
  EXPECT_NE(Make(7, 400), Make(8, 400));
}

TEST(Track, LooksLikeAVehicleDrivingAndParking) {
  const Records r = Make(3, 6000);
  std::set<int> events;
  size_t moving = 0, parked = 0, frozen = 0, sameSecond = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const ReportPoint p = r[i].ToPoint();
    events.insert(p.event);
    EXPECT_LE(p.speed, 130);
    EXPECT_GT(p.latitude, 53.0);
    EXPECT_LT(p.latitude, 58.0);
    EXPECT_GT(p.altitude, 80);
    EXPECT_LT(p.altitude, 220);
    if (p.status & kStatusMoving) ++moving;
    if (!(p.status & kStatusIgnition)) ++parked;
    if (i == 0) continue;
    ASSERT_GE(r[i].time, r[i - 1].time) << i;
    EXPECT_LE(r[i].time - r[i - 1].time, 1800u) << i;  // the longest logging period
    sameSecond += r[i].time == r[i - 1].time;
    const ReportPoint q = r[i - 1].ToPoint();
    const double dy = (p.latitude - q.latitude) * 111320;
    const double dx = (p.longitude - q.longitude) * 111320 * std::cos(p.latitude * 3.14159265 / 180);
    const double metres = std::sqrt(dx * dx + dy * dy);
    // No jumps: at most the distance of 130 km/h over the gap, plus receiver drift.
    EXPECT_LE(metres, 130 / 3.6 * (r[i].time - r[i - 1].time) + 10) << i;
    const bool bothParked = !(p.status & kStatusIgnition) && !(q.status & kStatusIgnition);
    if (bothParked && r[i].lat == r[i - 1].lat && r[i].lon == r[i - 1].lon) ++frozen;
  }
  EXPECT_GT(moving, r.size() / 3);
  EXPECT_GT(parked, 50u);
  EXPECT_GT(frozen, 40u);  // coordinates stand still while parked
  EXPECT_GT(sameSecond, 20u);  // several events in one second
  EXPECT_GE(events.size(), 12u);
}

TEST(Track, LaterReportsFollowTheClockAndTheCommands) {
  TrackGenerator track(5, kStart);
  for (int i = 0; i < 100; ++i) track.Next();
  const uint32_t now = track.State().seconds + 3600;
  track.SetOutputs(0x11);
  track.ResetCounter();
  const WireRecord r = track.At(now);
  EXPECT_EQ(r.time, now);
  EXPECT_EQ(r.c & 0x1F, 0x11);
  EXPECT_LT(r.counter, 4000u);  // counted from 0 again over an hour at most
}

class TrackThroughTheCodec : public testing::TestWithParam<testutil::ForcedCase> {
 protected:
  static void SetUpTestSuite() { track_ = new Records(Make(11, 2000)); }
  static void TearDownTestSuite() { delete track_; }
  static Records* track_;
};
Records* TrackThroughTheCodec::track_ = nullptr;

// Slices of the track, each column forced to the mode where it can hold the
// values and the encoder's exact choice elsewhere, decode to the same reports.
TEST_P(TrackThroughTheCodec, DecodesToTheSameReports) {
  const testutil::ForcedCase& c = GetParam();
  BlockEncoding encoding;
  encoding.forced[c.column] = c.mode;
  orvanta::sim::Random rng(c.column * 1000u + c.mode.mode);
  std::vector<uint8_t> block(1 << 15);
  auto store = std::make_unique<ReportStore>();
  for (size_t count : {1, 2, 9, 127, 300}) {
    const size_t at = rng.Below(uint32_t(track_->size() - count));
    const EncodedBlock out =
        EncodeReportBlock(track_->data() + at, count, uint16_t(at), encoding, block.data(), block.size());
    ASSERT_EQ(out.records, count);
    ASSERT_EQ(DecodeReportBlock(block.data(), out.bytes, store.get()), out.bytes);
    ASSERT_EQ(store->pointCount, count);
    EXPECT_EQ(store->blockCheckFailed, 0);
    EXPECT_EQ(store->blockIndex, at);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(store->points[i], (*track_)[at + i].ToPoint()) << at + i;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryColumn, TrackThroughTheCodec, testing::ValuesIn(testutil::EveryMode()),
                         testutil::ForcedCaseName);

}  // namespace
