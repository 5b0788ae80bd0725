// Report sets through the encoder and back through the decoders: every mode
// of every column forced, the automatic choice, byte budgets and the store's
// 400-record limit.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "link/codec/column_layout.h"
#include "link/codec/report_codec.h"
#include "link/codec/report_encoder.h"
#include "every_mode.h"

using namespace orvanta;

namespace {
using namespace orvanta::codec;
using testutil::EveryMode;
using testutil::ForcedCase;
using testutil::ForcedCaseName;
using Records = std::vector<WireRecord>;

// Puts one generated value into the record field that belongs to a column, so that a test can
// replace a single column of an otherwise ordinary track. The casts cut silently; callers pass
// values that FittingValues has already masked to the column's width. This matters most for the
// counter, which is stored uncut although its column has 24 bits.
void SetField(WireRecord& r, unsigned column, uint32_t v) {
  switch (column) {
    case kColumnA: r.a = uint8_t(v); break;
    case kColumnB: r.b = uint8_t(v); break;
    case kColumnLatitude: r.lat = v; break;
    case kColumnLongitude: r.lon = v; break;
    case kColumnTime: r.time = v; break;
    case kColumnAltitude: r.alt = uint16_t(v); break;
    case kColumnCourse: r.courseHalf = uint8_t(v); break;
    case kColumnSpeed: r.speed = uint8_t(v); break;
    case kColumnCounter: r.counter = v; break;
    case kColumnAn3: r.an3 = uint8_t(v); break;
    case kColumnAn2: r.an2 = uint8_t(v); break;
    case kColumnAn1: r.an1 = uint8_t(v); break;
    case kColumnC: r.c = uint8_t(v); break;
    case kColumnD: r.d = uint8_t(v); break;
    default: break;
  }
}

// A vehicle-like random walk: small steps, inputs changing rarely.
Records Track(size_t count, uint32_t seed) {
  // A fixed seed repeats the same track on one standard library, but the distributions may give
  // other numbers on another, so tests should not depend on exact values.
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Records out;
  WireRecord r;
  r.a = 0x83, r.b = 0x30, r.lat = 554500000u, r.lon = 374500000u, r.time = 250000000u, r.alt = 150;
  r.courseHalf = 45, r.speed = 50, r.counter = 1000, r.an1 = 100, r.an2 = 120, r.an3 = 7, r.c = 0x01, r.d = 0xE3;
  for (size_t i = 0; i < count; ++i) {
    // A negative step turns into a large unsigned number, and the addition modulo 2^32 makes it a
    // step back.
    r.lat += uint32_t(pick(-300, 300));
    r.lon += uint32_t(pick(-300, 300));
    // Time moves on by at least one second per record, so no two neighbours are equal; the
    // fallback test below needs this for its all-equal mode to be impossible.
    r.time += uint32_t(pick(0, 4) == 0 ? pick(1, 600) : 30);
    // The sum is made in int and clamped before narrowing, so a step below zero stays at 0 instead
    // of wrapping to a huge altitude.
    r.alt = uint16_t(std::clamp(int(r.alt) + pick(-3, 3), 0, 0x1FFF));
    r.courseHalf = uint8_t(r.courseHalf + pick(-2, 2));
    r.speed = uint8_t(std::clamp(int(r.speed) + pick(-5, 5), 0, 120));
    r.counter = (r.counter + uint32_t(pick(0, 3))) & 0xFFFFFF;
    if (pick(0, 20) == 0) r.d ^= uint8_t(1u << pick(0, 4));
    // Replaces bits 2 to 6 and keeps bits 0, 1 and 7: a pick of 23 is 0x5C after the shift and
    // gives 0xDF together with 0x83.
    if (pick(0, 30) == 0) r.a = uint8_t((r.a & 0x83) | pick(0, 31) << 2);
    r.an1 = uint8_t(r.an1 + pick(-1, 1));
    out.push_back(r);
  }
  return out;
}

// Values of `column` that mode `mode` can represent, with repeats so that
// byte runs have something to shorten.
std::vector<uint32_t> FittingValues(unsigned column, ColumnMode mode, size_t n, std::mt19937& rng) {
  const ColumnInfo& info = ColumnOf(column);
  // The shift is done in 64 bits because a 4-byte column shifts by 32, which a 32-bit operand does
  // not allow.
  const uint64_t mask = (uint64_t(1) << (8 * info.width)) - 1;
  std::uniform_int_distribution<uint64_t> any(0, mask);
  std::bernoulli_distribution repeat(0.4);
  std::vector<uint32_t> v(n);
  // Plain columns and pure byte runs have no mode byte to classify. They can hold any value, so
  // they are treated like whole-value runs.
  const ModeLayout m = (mode.coded && info.coder != Coder::ByteRuns) ? ClassifyMode(info.coder, mode.mode)
                                                                      : ModeLayout{Layout::WholeRuns, 0, Sign::Unsigned};
  // Needs at least one record; n must not be 0.
  v[0] = uint32_t(any(rng));
  const unsigned bits = DeltaBits(m);
  // The range always spans 2^bits deltas and the sign only moves it. For 4 bits: 0 to 15 unsigned,
  // -16 to -1 negative, -8 to 7 signed. With 0 bits, negative leaves just -1 and the others just
  // 0.
  const int64_t lowest = m.sign == Sign::Unsigned ? 0
                         : m.sign == Sign::Negative ? -(int64_t(1) << bits)
                         : bits == 0                ? 0
                                                    : -(int64_t(1) << (bits - 1));
  std::uniform_int_distribution<int64_t> delta(lowest, lowest + (int64_t(1) << bits) - 1);
  int64_t d = delta(rng);
  for (size_t i = 1; i < n; ++i) {
    switch (m.layout) {
      case Layout::Constant:
        v[i] = v[0];
        break;
      case Layout::Nibbles:
        // This layout stores only upper nibbles, and the decoder takes the lower one from V0, so
        // it must be the same in all values.
        v[i] = uint32_t((any(rng) & 0xF0) | (v[0] & 0x0F));
        break;
      case Layout::WholeRuns:
        v[i] = repeat(rng) ? v[i - 1] : uint32_t(any(rng));
        break;
      default:
        // Repeats the delta, not the value, since it is the deltas that these layouts store.
        if (!repeat(rng)) d = delta(rng);
        // Wraps at the column's width as the decoder does: in a 24-bit column, 0xFFFFFF plus 1
        // becomes 0, and 0 minus 1 becomes 0xFFFFFF.
        v[i] = uint32_t((uint64_t(v[i - 1]) + uint64_t(d)) & mask);
        break;
    }
  }
  return v;
}

struct Decoded {
  size_t consumed;
  std::unique_ptr<ReportStore> store = std::make_unique<ReportStore>();
};

// Offers the whole vector to the decoder, so callers first shrink the block to the bytes written;
// otherwise unused buffer would count as input.
Decoded Decode(const std::vector<uint8_t>& block) {
  Decoded d;
  d.consumed = DecodeReportBlock(block.data(), block.size(), d.store.get());
  return d;
}

// Compares the first `count` records as converted reports, and checks the count first so that the
// loop stays within the decoded points. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void ExpectDecodedAs(const Decoded& d, const Records& records, size_t count) {
  ASSERT_EQ(d.store->pointCount, count);
  EXPECT_EQ(d.store->blockCheckFailed, 0);
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(d.store->points[i], records[i].ToPoint()) << "record " << i;
}

class ForcedMode : public testing::TestWithParam<ForcedCase> {};

TEST_P(ForcedMode, RoundTripsExactly) {
  const ForcedCase& c = GetParam();
  // Column, mode and the coded flag all enter the seed, so each case draws its own values but
  // repeats them on every run.
  std::mt19937 rng(c.column * 256u + c.mode.mode + (c.mode.coded ? 0x10000u : 0u));
  // 1 and 2 records reach the shortest columns, 127 a full sub-block, 300
  // three chained ones.
  for (size_t count : {1, 2, 5, 64, 127, 300}) {
    Records records = Track(count, uint32_t(count));
    const std::vector<uint32_t> values = FittingValues(c.column, c.mode, count, rng);
    for (size_t i = 0; i < count; ++i) SetField(records[i], c.column, values[i]);
    BlockEncoding encoding;
    encoding.forced[c.column] = c.mode;
    std::vector<uint8_t> block(1 << 16);
    const EncodedBlock out = EncodeReportBlock(records.data(), count, 77, encoding, block.data(), block.size());
    ASSERT_EQ(out.records, count);
    // The encoder replaces a mode that does not fit and still writes a good block. Without this
    // check the round trip could pass without ever using the forced mode.
    ASSERT_EQ(out.fallbackColumns, 0) << "the forced mode was not used for " << count << " records";
    block.resize(out.bytes);
    const Decoded d = Decode(block);
    EXPECT_EQ(d.consumed, out.bytes);
    EXPECT_EQ(d.store->blockIndex, 77);
    ExpectDecodedAs(d, records, count);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryColumn, ForcedMode, testing::ValuesIn(EveryMode()), ForcedCaseName);

TEST(Encoder, FallsBackWhenTheForcedModeCannotRepresentTheValues) {
  const Records records = Track(50, 5);
  BlockEncoding encoding;
  encoding.forced[kColumnTime] = ColumnMode{true, 0x04};  // all equal: times differ
  encoding.forced[kColumnSpeed] = ColumnMode{true, 0x14};  // 2-bit unsigned: speed falls too
  std::vector<uint8_t> block(4096);
  const EncodedBlock out = EncodeReportBlock(records.data(), records.size(), 0, encoding, block.data(), block.size());
  // Exact equality also proves that no column left to the automatic choice is reported as a
  // fallback.
  EXPECT_EQ(out.fallbackColumns, (1u << kColumnTime) | (1u << kColumnSpeed));
  block.resize(out.bytes);
  ExpectDecodedAs(Decode(block), records, records.size());
}

TEST(Encoder, AutomaticChoiceIsNeverLargerThanAnyForcedMode) {
  const Records records = Track(127, 11);
  std::vector<uint8_t> block(1 << 16);
  const size_t automatic = EncodeReportBlock(records.data(), 127, 0, {}, block.data(), block.size()).bytes;
  for (const ForcedCase& c : EveryMode()) {
    BlockEncoding encoding;
    encoding.forced[c.column] = c.mode;
    EXPECT_LE(automatic, EncodeReportBlock(records.data(), 127, 0, encoding, block.data(), block.size()).bytes)
        << testutil::ForcedCaseText(c);
  }
}

TEST(Encoder, FillsTheBudgetWithWholeRecords) {
  const Records records = Track(600, 3);
  for (size_t capacity : {0, 7, 8, 30, 40, 100, 500, 988, 1000, 2500}) {
    // The 64 bytes past the budget are real memory filled with a marker, so an overrun shows as a
    // changed byte rather than as a crash.
    std::vector<uint8_t> block(capacity + 64, 0xA5);
    const EncodedBlock out = EncodeReportBlock(records.data(), records.size(), 3, {}, block.data(), capacity);
    // The block with no records already takes 8 bytes, so smaller budgets must give nothing at all
    // and leave nothing to decode.
    if (capacity < 8) {
      EXPECT_EQ(out.bytes, 0u);
      continue;
    }
    EXPECT_LE(out.bytes, capacity);
    EXPECT_EQ(block[capacity], 0xA5) << "wrote past the budget";
    // One more record would not have fitted.
    if (out.records < records.size()) {
      std::vector<uint8_t> more(1 << 16);
      BlockEncoding none;
      const Records one_more(records.begin(), records.begin() + std::ptrdiff_t(out.records + 1));
      // Encoding one record more with ample room must exceed the budget, which shows that the
      // encoder did not stop early.
      EXPECT_GT(EncodeReportBlock(one_more.data(), one_more.size(), 3, none, more.data(), more.size()).bytes, capacity)
          << capacity;
    }
    block.resize(out.bytes);
    const Decoded d = Decode(block);
    EXPECT_EQ(d.consumed, out.bytes);
    // The store keeps at most kMaxPoints records, so a budget that lets more of them in would fail
    // here.
    ExpectDecodedAs(d, records, out.records);
  }
}

TEST(Encoder, EmptyInputGivesTheEmptyBlock) {
  std::vector<uint8_t> block(64);
  const EncodedBlock out = EncodeReportBlock(nullptr, 0, 0x0102, {}, block.data(), block.size());
  EXPECT_EQ(out.bytes, 8u);
  EXPECT_EQ(out.records, 0u);
  // The block index 0x0102 comes first, high byte first, and the other six bytes are zero.
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 8), (std::vector<uint8_t>{1, 2, 0, 0, 0, 0, 0, 0}));
}

// A block of 508 records: the store keeps the first 400, and the block's
// length still comes out exact.
TEST(Decoder, CutsAt400AndStillStepsOverTheRest) {
  // 508 records are four full sub-blocks of 127, so the 400-record limit falls inside the last
  // one.
  const Records records = Track(508, 8);
  std::vector<uint8_t> block(1 << 16);
  const EncodedBlock out = EncodeReportBlock(records.data(), records.size(), 0, {}, block.data(), block.size());
  ASSERT_EQ(out.records, 508u);
  block.resize(out.bytes);
  block.push_back(0xEE);
  const Decoded d = Decode(block);
  EXPECT_EQ(d.consumed, out.bytes);
  ExpectDecodedAs(d, records, kMaxPoints);

  // Cut inside the fourth sub-block, past the records kept: not accepted.
  block.resize(out.bytes - 1);
  const Decoded cut = Decode(block);
  // The 400 records that would be kept lie before the cut, yet the whole block is refused and the
  // store stays empty.
  EXPECT_EQ(cut.consumed, 0u);
  EXPECT_EQ(cut.store->pointCount, 0);
}

TEST(PlainRecords, RoundTripWithinBudget) {
  const Records records = Track(300, 4);
  for (size_t capacity : {1, 26, 27, 100, 1000, 10000}) {
    std::vector<uint8_t> reply(capacity);
    size_t encoded = 0;
    const size_t length = EncodeReportRecords(records.data(), records.size(), reply.data(), capacity, &encoded);
    // One leading byte plus 26 for each record: 26 bytes hold none, 27 hold one, 100 hold three.
    // 10000 would hold 384, but the limit is 255. The capacity must be at least 1, or the
    // subtraction would wrap.
    EXPECT_EQ(encoded, std::min<size_t>(255, (capacity - 1) / 26));
    EXPECT_EQ(length, 1 + 26 * encoded);
    auto store = std::make_unique<ReportStore>();
    const size_t consumed = DecodeReportRecords(reply.data(), length, store.get());
    if (encoded == 0) {
      EXPECT_EQ(consumed, 0u);  // a reply of no records is shorter than 27 bytes
      continue;
    }
    EXPECT_EQ(consumed, length);
    ASSERT_EQ(store->pointCount, encoded);
    for (size_t i = 0; i < encoded; ++i) ASSERT_EQ(store->points[i], records[i].ToPoint());
  }
}

}  // namespace
