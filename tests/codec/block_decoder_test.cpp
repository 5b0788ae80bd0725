// Compressed blocks (reply code 8) and plain records (reply code 7) as whole
// replies: headers, chaining, checks, absent columns and refusals.
#include <gtest/gtest.h>

#include <vector>

#include "link/codec/report_codec.h"
#include "link/codec/report_columns.h"
#include "link/codec/wire_record.h"
#include "link/crc.h"
#include "link/wire_fields.h"

using namespace orvanta;

namespace {

using Bytes = std::vector<uint8_t>;

// Makes a record whose fields all depend on i, so a swapped column or a wrong record shows in the
// comparison. Fixed high bits are mixed in to check that they survive: for i = 1, `a` is 0x83 | 1
// << 2 = 0x87, with i kept in bits 2 to 6. The three analog bytes use different multiples for the
// same reason.
WireRecord Record(uint32_t i) {
  WireRecord r;
  r.a = uint8_t(0x83 | (i % 32) << 2);
  r.b = uint8_t(0x10 + i);
  r.lat = 554500000u + i * 17;
  r.lon = 0x80000000u | (374500000u + i * 3);
  r.time = 240000000u + i * 30;
  r.alt = uint16_t(0x2000 | (i * 5));
  r.courseHalf = uint8_t(90 + i);
  r.speed = uint8_t(40 + i);
  r.counter = 0x010000u + i;
  r.an3 = uint8_t(i);
  r.an2 = uint8_t(2 * i);
  r.an1 = uint8_t(3 * i);
  r.c = uint8_t(0x20 | i);
  r.d = uint8_t(0xC0 | i);
  return r;
}

// The plain bytes of every present column of records[first..first+n).
Bytes PlainColumns(const std::vector<WireRecord>& records, uint8_t absent) {
  Bytes columns;
  // Offsets and widths describe the 26-byte wire record, each offset being the sum of the widths
  // before it. An absent bit of 0 marks a column that is always sent.
  const size_t offsets[kColumnCount] = {0, 1, 2, 6, 10, 14, 16, 17, 18, 21, 22, 23, 24, 25};
  const size_t widths[kColumnCount] = {1, 1, 4, 4, 4, 2, 1, 1, 3, 1, 1, 1, 1, 1};
  const uint8_t absentBits[kColumnCount] = {0, 0, 0, 0, 0, 0x01, 0x02, 0, 0x04, 0x08, 0x10, 0x20, 0, 0};
  for (unsigned col = 0; col < kColumnCount; ++col) {
    if (absent & absentBits[col]) continue;
    // Column by column: one field of all records, then the next field. A record's own bytes are
    // therefore not adjacent.
    for (const WireRecord& r : records) {
      uint8_t wire[26];
      r.Serialize(wire);
      columns.insert(columns.end(), wire + offsets[col], wire + offsets[col] + widths[col]);
    }
  }
  return columns;
}

// A sub-block of plain (uncoded) columns with its check.
Bytes PlainSubBlock(const std::vector<WireRecord>& records, uint8_t absent, bool more, bool spoilCheck = false) {
  const Bytes columns = PlainColumns(records, absent);
  uint16_t crc = Crc16(columns.data(), columns.size());
  if (spoilCheck) crc ^= 1;
  // Five header bytes: the count with bit 7 set when another sub-block follows, the check with its
  // high byte first, and two bytes of zeros that mark no column as coded. The count must stay
  // below 128, and the check covers the columns but not this header.
  Bytes sub = {uint8_t(records.size() | (more ? 0x80 : 0)), uint8_t(crc >> 8), uint8_t(crc), 0, 0};
  sub.insert(sub.end(), columns.begin(), columns.end());
  return sub;
}

// The block index goes high byte first, followed by the byte that tells which columns are absent.
Bytes BlockHeader(uint16_t index, uint8_t absent) { return {uint8_t(index >> 8), uint8_t(index), absent}; }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<WireRecord> Records(uint32_t from, uint32_t count) {
  std::vector<WireRecord> r;
  for (uint32_t i = 0; i < count; ++i) r.push_back(Record(from + i));
  return r;
}

class BlockDecoding : public testing::Test {
 protected:
  void SetUp() override {
    // A store still holding an earlier reply.
    store_ = std::make_unique<ReportStore>();
    // Every field starts with old data and the failure flag is set, so a decoder that forgets to
    // clear something is caught.
    for (ReportPoint& p : store_->points) p = Record(99).ToPoint();
    store_->pointCount = 7;
    store_->blockCheckFailed = 1;
  }
  void ExpectRecords(const std::vector<WireRecord>& expected) {
    // Has to stop the helper on a wrong count; otherwise the loop would compare points that were
    // not decoded.
    ASSERT_EQ(store_->pointCount, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(store_->points[i], expected[i].ToPoint()) << i;
  }
  std::unique_ptr<ReportStore> store_;
};

TEST_F(BlockDecoding, EmptyBlockIsEightBytes) {
  // Three bytes of block header and five of sub-block header with a count of 0. The check bytes AA
  // BB are not held against an empty sub-block, and the two 0x99 after it are not consumed.
  const Bytes block = {0x12, 0x34, 0x85, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0x99, 0x99};
  EXPECT_EQ(DecodeReportBlock(block.data(), block.size(), store_.get()), 8u);
  EXPECT_EQ(store_->pointCount, 0);
  EXPECT_EQ(store_->blockIndex, 0x1234);
  EXPECT_EQ(store_->columnMask, 0xC5);  // bit 7 copied to bits 6 and 7
  EXPECT_EQ(store_->blockCheckFailed, 0);
}

TEST_F(BlockDecoding, FewerThanEightBytesLeaveTheStoreAlone) {
  const Bytes block = {0x12, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // Below eight bytes the store keeps its earlier reply. From eight on, a refused block empties
  // it, see RefusesEveryTruncatedBlock.
  for (size_t length = 0; length < 8; ++length) {
    EXPECT_EQ(DecodeReportBlock(block.data(), length, store_.get()), 0u);
    EXPECT_EQ(store_->pointCount, 7);
  }
}

TEST_F(BlockDecoding, ChainedSubBlocksAppendInOrder) {
  const auto first = Records(0, 2), second = Records(2, 3);
  const Bytes block = Join({BlockHeader(500, 0), PlainSubBlock(first, 0, true),
                            Bytes{0x80, 0, 0, 0, 0},  // a sub-block of no records: its header only
                            PlainSubBlock(second, 0, false), Bytes{0xEE, 0xEE}});
  // The result is the number of bytes used, so the two 0xEE at the end are left out.
  EXPECT_EQ(DecodeReportBlock(block.data(), block.size(), store_.get()), block.size() - 2);
  EXPECT_EQ(store_->blockIndex, 500);
  EXPECT_EQ(store_->blockCheckFailed, 0);
  ExpectRecords(Records(0, 5));
}

TEST_F(BlockDecoding, AbsentColumnsLeaveTheirFieldsZero) {
  // 0x3F: only A, B, latitude, longitude, time, speed, C and D travel.
  const auto records = Records(1, 3);
  const Bytes block = Join({BlockHeader(1, 0x3F), PlainSubBlock(records, 0x3F, false)});
  // Of the 26 bytes, altitude (2), course (1), counter (3) and the three analog bytes are missing,
  // which leaves 17 per record.
  EXPECT_EQ(block.size(), 3 + 5 + 3 * 17u);
  EXPECT_EQ(DecodeReportBlock(block.data(), block.size(), store_.get()), block.size());
  EXPECT_EQ(store_->columnMask, 0x3F);
  EXPECT_EQ(store_->blockCheckFailed, 0);
  std::vector<WireRecord> expected = records;
  // The store held Record(99) before, so these zeros must be written by the decoder.
  for (WireRecord& r : expected) r.alt = r.courseHalf = uint8_t(r.counter = r.an3 = r.an2 = r.an1 = 0);
  ExpectRecords(expected);
}

TEST_F(BlockDecoding, IgnoresBitSixOfTheAbsentColumnByte) {
  const auto records = Records(4, 2);
  const Bytes block = Join({BlockHeader(1, 0x40), PlainSubBlock(records, 0, false)});
  EXPECT_EQ(DecodeReportBlock(block.data(), block.size(), store_.get()), block.size());
  EXPECT_EQ(store_->columnMask, 0x00);
  ExpectRecords(records);
}

TEST_F(BlockDecoding, CheckMismatchKeepsTheRecords) {
  const Bytes block = Join({BlockHeader(9, 0), PlainSubBlock(Records(0, 2), 0, true, /*spoilCheck=*/true),
                            PlainSubBlock(Records(2, 2), 0, false)});
  EXPECT_EQ(DecodeReportBlock(block.data(), block.size(), store_.get()), block.size());
  EXPECT_EQ(store_->blockCheckFailed, 1);  // a later good sub-block does not clear it
  ExpectRecords(Records(0, 4));
}

TEST_F(BlockDecoding, RefusesEveryTruncatedBlock) {
  // 0x05 drops altitude and counter, leaving 21 bytes per record and 3 + 47 + 26 = 76 in all. A
  // cut at 50 ends exactly after the first sub-block and is still refused, because its bit 7
  // announces another.
  const Bytes block = Join({BlockHeader(9, 0x05), PlainSubBlock(Records(0, 2), 0x05, true),
                            PlainSubBlock(Records(2, 1), 0x05, false)});
  for (size_t length = 8; length < block.size(); ++length) {
    const Bytes cut(block.begin(), block.begin() + std::ptrdiff_t(length));
    // Set again on each pass, as the refusal before it has left 0 here.
    store_->pointCount = 7;
    EXPECT_EQ(DecodeReportBlock(cut.data(), cut.size(), store_.get()), 0u) << "length " << length;
    EXPECT_EQ(store_->pointCount, 0) << "length " << length;
  }
}

TEST_F(BlockDecoding, RefusesAModeWithAWidthTheFieldCannotHave) {
  // One record whose time column is coded with e = 5.
  Bytes columns = PlainColumns(Records(0, 1), kAbsentAll);
  Bytes block = Join({BlockHeader(0, kAbsentAll), Bytes{1, 0, 0, 0x08, 0}});
  // A, B, latitude and longitude take 10 bytes, so the time begins at 8 + 10 = 18. Its first value
  // fills four bytes and the mode byte goes in at 22. A width of 5 cannot fit a four-byte field.
  const size_t timeAt = block.size() + 10;
  block.insert(block.end(), columns.begin(), columns.end());
  block.insert(block.begin() + std::ptrdiff_t(timeAt + 4), 0x05);  // mode byte after V0
  // Spare bytes, so that the refusal comes from the mode and not from a block that is too short.
  block.insert(block.end(), 16, 0);
  EXPECT_EQ(DecodeReportBlock(block.data(), block.size(), store_.get()), 0u);
  EXPECT_EQ(store_->pointCount, 0);
}

// Shares the store with old data, under its own suite name for the plain records.
class RecordsDecoding : public BlockDecoding {};

TEST_F(RecordsDecoding, ReadsCountAndRecords) {
  Bytes reply = {2};
  for (const WireRecord& r : Records(3, 2)) {
    uint8_t wire[26];
    r.Serialize(wire);
    reply.insert(reply.end(), wire, wire + 26);
  }
  reply.push_back(0xEE);
  // One count byte and 2 * 26 bytes of records make 53; the trailing 0xEE is not used.
  EXPECT_EQ(DecodeReportRecords(reply.data(), reply.size(), store_.get()), 53u);
  ExpectRecords(Records(3, 2));
}

TEST_F(RecordsDecoding, AcceptsOnlyComplete) {
  const struct {
    Bytes::size_type length;
    uint8_t count;
    size_t result;
  } cases[] = {
      {26, 0, 0},   // fewer than 27 bytes after the code byte
      {26, 1, 0},
      {27, 1, 27},  // one record exactly
      {27, 0, 1},   // no records, but long enough
      {52, 2, 0},   // fewer than n x 26 after the count
      {53, 2, 53},
      {300, 255, 0},
  };
  for (const auto& c : cases) {
    Bytes reply(c.length, 0);
    reply[0] = c.count;
    store_->pointCount = 7;
    EXPECT_EQ(DecodeReportRecords(reply.data(), reply.size(), store_.get()), c.result) << c.length << "/" << int(c.count);
    // A refusal empties the store at any length here, unlike the block decoder below eight bytes.
    EXPECT_EQ(store_->pointCount, c.result == 0 ? 0 : c.count);
  }
}

}  // namespace
