// The report memory: storing past a full ring, and how a request's 16-bit
// start index is read.
#include "common/case_name.h"
#include "sim/report_ring.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
using orvanta::sim::kRingSize;
using orvanta::sim::ReportRing;

// The number goes into the time field, so a test can tell which append a stored record came from.
WireRecord Numbered(uint32_t n) {
  WireRecord r;
  r.time = n;
  return r;
}

// A ring whose write pointer is at `write` after `held` reports.
ReportRing Filled(uint16_t write, uint32_t held) {
  ReportRing ring;
  // Starts the ring `held` slots before `write`, so the appends end on it: write 3000 with 1000
  // held starts at 2000. Adding the ring size keeps the difference from going negative, and a full
  // ring starts at `write` itself.
  ring.Reset(uint16_t((write + kRingSize - held % kRingSize) % kRingSize));
  for (uint32_t i = 0; i < held; ++i) ring.Append(Numbered(i));
  return ring;
}

// `start` and `last` are the request's indexes, with 0xFFFF as `last` where the range runs to the
// write pointer; `first` and `count` are the expected range.
struct ResolveCase {
  const char* what;
  uint16_t write;
  uint32_t held;
  uint16_t start;
  uint16_t last;
  uint16_t first;
  uint32_t count;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.what; }

class Resolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(Resolve, StartsWhereTheProgramMeans) {
  const ResolveCase& c = GetParam();
  const ReportRing ring = Filled(c.write, c.held);
  ASSERT_EQ(ring.WritePointer(), c.write);
  const orvanta::sim::ReportRange r = ring.Resolve(c.start, c.last);
  EXPECT_EQ(r.first, c.first);
  EXPECT_EQ(r.count, c.count);
}

// The ring has 29124 slots. uint16_t(-400) is 65136, read as -400, so the range starts at 28724
// and counts 400 + 100 = 500. A start of 29300 wraps to 176, leaving 5000 - 176 = 4824. The last
// index is inclusive: 4000 to 4009 is 10 reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resolve,
    testing::Values(
        ResolveCase{"last 500 at write 100: low 16 bits of -400", 100, kRingSize, uint16_t(-400), 0xFFFF,
                    uint16_t(kRingSize - 400), 500},
        ResolveCase{"the whole full ring", 100, kRingSize, uint16_t(100 - int(kRingSize)), 0xFFFF, 100, kRingSize},
        ResolveCase{"a slot behind the write pointer", 5000, kRingSize, 4000, 0xFFFF, 4000, 1000},
        ResolveCase{"a read pointer past the ring's end", 100, kRingSize, 29000, 0xFFFF, 29000, 224},
        ResolveCase{"continuing past the ring's end wraps", 5000, kRingSize, 29300, 0xFFFF, 176, 4824},
        ResolveCase{"the write pointer itself: nothing new", 5000, kRingSize, 5000, 0xFFFF, 5000, 0},
        ResolveCase{"more than held starts at the oldest", 3000, 1000, uint16_t(3000 - 5000), 0xFFFF, 2000, 1000},
        ResolveCase{"an empty slot starts at the oldest", 3000, 1000, 100, 0xFFFF, 2000, 1000},
        ResolveCase{"a last index ends the range", 5000, kRingSize, 4000, 4009, 4000, 10}),
    testutil::ByCaseName());

TEST(ReportRing, OverwritesTheOldestWhenFull) {
  ReportRing ring = Filled(7, kRingSize);
  ring.SetReadPointer(ring.WritePointer());  // all read
  ring.Append(Numbered(99999));
  EXPECT_EQ(ring.Held(), kRingSize);
  EXPECT_EQ(ring.WritePointer(), 8);
  // The append took slot 7, which held the oldest report, so the oldest is now in slot 8, where
  // the write pointer also stands.
  EXPECT_EQ(ring.Oldest(), 8);
  EXPECT_EQ(ring.UnreadCount(), 1);
  EXPECT_EQ(ring.Newest(1)[0].time, 99999u);
  // Newest gives its reports oldest first, so of two the first is the last one from filling.
  EXPECT_EQ(ring.Newest(2)[0].time, kRingSize - 1);
}

TEST(ReportRing, ReadPointerMovesOnWhenEveryReportIsUnread) {
  ReportRing ring = Filled(7, kRingSize);
  ring.SetReadPointer(8);  // 29123 unread, the most the pointers can tell
  ASSERT_EQ(ring.UnreadCount(), kRingSize - 1);
  // The write pointer moves from 7 to 8 and would meet the read pointer, which reads as nothing
  // unread; the read pointer therefore steps to 9 and one unread report is given up.
  ring.Append(Numbered(1));
  EXPECT_EQ(ring.UnreadCount(), kRingSize - 1);
  EXPECT_EQ(ring.ReadPointer(), 9);
}

TEST(ReportRing, DeletingMarksEverythingRead) {
  ReportRing ring = Filled(7, 500);
  // 0xFFFF is no slot number; it moves the read pointer up to the write pointer.
  ring.SetReadPointer(0xFFFF);
  EXPECT_EQ(ring.UnreadCount(), 0);
  ring.SetReadPointer(uint16_t(kRingSize + 3));  // reduced to the ring
  EXPECT_EQ(ring.ReadPointer(), 3);
}

}  // namespace
