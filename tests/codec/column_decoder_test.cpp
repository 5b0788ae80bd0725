// Hand-made columns for every coder and mode, decoded value by value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/codec/byte_source.h"
#include "link/codec/column_decoder.h"
#include "link/codec/report_columns.h"

using namespace orvanta;

namespace {
using orvanta::codec::ByteSource;
using orvanta::codec::DecodeColumn;

struct ColumnCase {
  std::string name;
  ReportColumn column;
  // When false, the bytes are bare big-endian values of the column's width, with no V0 and no mode
  // byte: 0x20, 0x64 is the altitude 0x2064.
  bool coded;
  // Must be exact to the last byte. A spare byte at the end would break the position check, and
  // the prefix without it would decode where a refusal is expected.
  std::vector<uint8_t> bytes;
  // The size of this list is the record count given to the decoder, which is how a run can be cut:
  // {4, 4, 200} yields only three values when three are listed.
  std::vector<uint32_t> expected;  // one value per record
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

constexpr ReportColumn kA = kColumnA, kLat = kColumnLatitude, kTime = kColumnTime,
                         kAlt = kColumnAltitude, kCourse = kColumnCourse,
                         kCounter = kColumnCounter, kC = kColumnC;

// In byte runs, a byte equal to the one before it is followed by a count of further repeats: 5, 5,
// 3, 9 gives five 5s and a 9. Packed deltas go from the high bits down, but a short tail sits in
// the low bits: 0x79, 0x01 reads as 1, -1, -2, 1 and then 1. Ten-bit groups put four low bytes
// before one byte of high bit pairs, so low byte 0x2C with pair 01 is 0x12C, or +300. Negative
// modes subtract the full range: the four-bit 0xF means -1 and 0 means -16.
const ColumnCase kCases[] = {
    // Plain values of every width.
    {"PlainByte", kA, false, {1, 2, 3}, {1, 2, 3}},
    {"PlainCoordinate", kLat, false, {0xA1, 0x0C, 0xFF, 0xA0, 0, 0, 0, 1}, {0xA10CFFA0, 1}},
    {"PlainAltitude", kAlt, false, {0x20, 0x64, 0xC0, 0x64}, {0x2064, 0xC064}},
    {"PlainCounter", kCounter, false, {0x12, 0x34, 0x56, 0, 0, 1}, {0x123456, 1}},
    // Byte runs.
    {"RunsRepeatCount", kA, true, {5, 5, 3, 9}, {5, 5, 5, 5, 5, 9}},
    {"RunsSecondRunSameByte", kA, true, {7, 7, 1, 7, 0}, {7, 7, 7, 7}},
    {"RunsCountReadWhenPairFillsOutput", kA, true, {4, 4, 0}, {4, 4}},
    {"RunsCountCutAtOutputSize", kA, true, {4, 4, 200}, {4, 4, 4}},
    // Byte column: mode byte, then V0.
    {"ByteAllEqual", kCourse, true, {0x80, 7}, {7, 7, 7, 7, 7}},
    {"ByteRuns", kCourse, true, {0x02, 9, 9, 2}, {9, 9, 9, 9}},
    {"ByteFiveBit", kCourse, true, {0x01, 10, 0x0F, 0xDF, 0x00}, {10, 11, 10, 25, 9}},
    {"ByteTwoBitSigned", kCourse, true, {0x04, 100, 0x79, 0x01}, {100, 101, 100, 98, 99, 100}},
    {"ByteTwoBitUnsignedTail", kCourse, true, {0x14, 0, 0x0E}, {0, 3, 5}},
    {"ByteTwoBitNegative", kCourse, true, {0x24, 10, 0x00}, {10, 6}},
    {"ByteFourBitSigned", kCourse, true, {0x00, 200, 0x78, 0x01}, {200, 207, 199, 200}},
    {"ByteFourBitUnsignedWraps", kCourse, true, {0x10, 250, 0xF0}, {250, 9, 9}},
    {"ByteFourBitNegative", kCourse, true, {0x20, 5, 0xF0}, {5, 4, 244}},
    // 32-bit delta column: V0, then the mode byte.
    {"CoordAllEqual", kLat, true, {0xA1, 0x0C, 0xFF, 0xA0, 0x03}, {0xA10CFFA0, 0xA10CFFA0, 0xA10CFFA0}},
    {"CoordSigned1", kLat, true, {0, 0, 0x03, 0xE8, 0x00, 0x05, 0xFD}, {1000, 1005, 1002}},
    {"CoordSigned2", kLat, true, {0, 0, 0, 0, 0x01, 0xFF, 0xFE}, {0, 0xFFFFFFFE}},
    {"CoordNegative3", kLat, true, {1, 0, 0, 0, 0x82, 0xFF, 0xFF, 0xFF}, {0x01000000, 0x00FFFFFF}},
    {"CoordUnsigned2Wraps", kLat, true, {0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x00, 0x02}, {0xFFFFFFFF, 1}},
    {"CoordGroupsOfTen", kLat, true, {0, 0, 0x03, 0xE8, 0x20, 0x01, 0xFF, 0x2C, 0x00, 0x36, 0xFF, 0x01},
     {1000, 1001, 1000, 1300, 788, 1299}},
    {"CoordPlanes2", kLat, true, {0, 0, 0, 0x10, 0x11, 0x01, 0x01, 0x00, 0xFF, 0x02, 0x02, 0x00, 0xFF},
     {0x10, 0x112, 0x214, 0x213}},
    {"CoordPlanes1SignExtended", kLat, true, {0, 0, 0, 100, 0x10, 0x05, 0x05, 0x00, 0xFE}, {100, 105, 110, 108}},
    // Time column.
    {"TimeAllEqual", kTime, true, {0, 0x01, 0x51, 0x80, 0x04}, {86400, 86400, 86400}},
    {"TimeGroupsDeltas1To5", kTime, true, {0, 0, 0, 0, 0x41, 1, 2, 3, 4, 0x00, 5, 0x00}, {0, 1, 3, 6, 10, 15}},
    {"TimeGroupsHighParts", kTime, true, {0, 0, 0, 0, 0x41, 0x00, 0xFF, 0x01, 0x02, 0x70, 0xFF, 0x02},
     {0, 0x100, 0x4FF, 0x500, 0x502, 0x801}},
    {"TimeGroupsWidest", kTime, true, {0, 0, 0, 1, 0x43, 0xFF, 0xFF, 0xFF, 0x03}, {1, 0x4000000}},
    {"TimeWholeValueRuns", kTime, true, {0, 0, 0, 0, 0x20, 1, 1, 0, 2, 2, 0, 3, 3, 0, 4, 4, 0},
     {0, 0x01020304, 0x01020304}},
    {"TimePlanes2", kTime, true, {0, 0, 0x03, 0xE8, 0x12, 0, 0, 1, 0x1E, 0x1E, 1}, {1000, 1030, 1060, 1090}},
    {"TimePlanes1Unsigned", kTime, true, {0, 0, 0, 0, 0x11, 0xC8, 0xC8, 0}, {0, 200, 400}},
    {"TimePairs", kTime, true, {0, 0, 0, 0, 0x81, 0x23, 0xFF, 0x1F, 0x01, 0x00}, {0, 0x123, 0x1122, 0x1123}},
    {"TimePairsNoLowBytes", kTime, true, {0, 0, 0, 0, 0x80, 0xF1}, {0, 15, 16}},
    {"TimeDeltas2", kTime, true, {0, 0, 0, 5, 0x02, 0xFF, 0xFF}, {5, 65540}},
    {"TimeDeltas0", kTime, true, {0, 0, 0, 5, 0x00}, {5, 5, 5}},
    // 16-bit column.
    {"AltAllEqual", kAlt, true, {0x20, 0x64, 0x02}, {0x2064, 0x2064, 0x2064}},
    {"AltWholeValueRuns", kAlt, true, {0x20, 0x64, 0x04, 0xC0, 0xC0, 0, 0x64, 0x64, 0}, {0x2064, 0xC064, 0xC064}},
    {"AltFiveBit", kAlt, true, {0, 100, 0x08, 0x83, 0xC0}, {100, 84, 99}},
    {"AltGroupsSigned", kAlt, true, {0, 10, 0x11, 0xFE, 0x03}, {10, 8}},
    {"AltGroupsUnsigned", kAlt, true, {0, 0, 0x50, 0xC6}, {0, 3, 3, 4, 6}},
    {"AltGroupsNegative", kAlt, true, {0, 5, 0x90, 0x03}, {5, 4}},
    {"AltPairsSigned", kAlt, true, {0x10, 0, 0x21, 0x00, 0xFF, 0x87}, {0x1000, 0x0800, 0x0FFF}},
    {"AltPairsUnsigned", kAlt, true, {0, 0, 0x60, 0x0F}, {0, 15}},
    {"AltPairsNegative", kAlt, true, {0x10, 0, 0xA1, 0x00, 0x00}, {0x1000, 0}},
    {"AltDeltasMinusOne", kAlt, true, {0, 3, 0x80}, {3, 2, 1, 0}},
    {"AltDeltasZero", kAlt, true, {0, 7, 0x00}, {7, 7, 7}},
    {"AltDeltasSigned", kAlt, true, {0, 0, 0x01, 0x7F, 0x80}, {0, 127, 0xFFFF}},
    {"AltDeltasNegative", kAlt, true, {0x01, 0x2C, 0x81, 0x01}, {300, 45}},
    // 24-bit column.
    {"CounterAllEqual", kCounter, true, {0x12, 0x34, 0x56, 0x03}, {0x123456, 0x123456}},
    {"CounterPairsWrap", kCounter, true, {0xFF, 0xFF, 0xFF, 0x81, 0xBC, 0x01, 0xA0}, {0xFFFFFF, 0x000ABB, 0x000ABC}},
    {"CounterPairsNoLowBytes", kCounter, true, {0, 0, 0, 0x80, 0x09}, {0, 9}},
    {"CounterDeltas2", kCounter, true, {0, 0, 1, 0x02, 0x12, 0x34}, {1, 0x1235}},
    {"CounterDeltas0", kCounter, true, {0, 0, 9, 0x00}, {9, 9, 9}},
    // Nibble column: mode byte, then V0.
    {"NibbleAllEqual", kC, true, {0x80, 0x15}, {0x15, 0x15, 0x15}},
    {"NibbleRuns", kC, true, {0x20, 0xA1, 0xA1, 0x01, 0x07}, {0xA1, 0xA1, 0xA1, 0x07}},
    {"NibbleUpperNibbles", kC, true, {0x00, 0x35, 0xA0, 0x0F}, {0x35, 0xA5, 0x05, 0xF5}},
};

class ColumnDecoding : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnDecoding, DecodesEveryValueAndStopsAtTheColumnEnd) {
  const ColumnCase& c = GetParam();
  std::vector<uint8_t> input = c.bytes;
  input.push_back(0xEE);  // the next column's first byte must stay unread
  // The source reads straight from the input vector, so the vector must not grow or shrink after
  // this line; the position check below subtracts its data pointer.
  ByteSource in(input.data(), input.data() + input.size());
  // The filler makes a value that the decoder never wrote show up as a mismatch instead of passing
  // as a zero.
  std::vector<uint32_t> values(c.expected.size(), 0xDEADBEEF);
  ASSERT_TRUE(DecodeColumn(in, c.column, c.coded, unsigned(values.size()), values.data()));
  EXPECT_EQ(values, c.expected);
  // Catches a decoder that yields the right values but stops short, or takes the 0xEE too; either
  // would misplace the column that follows.
  EXPECT_EQ(size_t(in.Position() - input.data()), c.bytes.size());
}

// Output that is already full does not excuse missing input. In the row {4, 4, 0}, the first two
// bytes give both values, yet the cut after them must fail because the count that belongs to the
// pair is absent.
TEST_P(ColumnDecoding, RefusesEveryTruncation) {
  const ColumnCase& c = GetParam();
  std::vector<uint32_t> values(c.expected.size());
  // Runs from the empty input up to one byte short of the whole column; the full length is left
  // out because it must succeed.
  for (size_t length = 0; length < c.bytes.size(); ++length) {
    // A copy of exactly `length` bytes, so that reading past it is caught.
    const std::vector<uint8_t> cut(c.bytes.begin(), c.bytes.begin() + std::ptrdiff_t(length));
    ByteSource in(cut.data(), cut.data() + cut.size());
    EXPECT_FALSE(DecodeColumn(in, c.column, c.coded, unsigned(values.size()), values.data())) << "length " << length;
  }
}

// GoogleTest needs each generated name to be unique and made of letters, digits or underscores, so
// the names in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Modes, ColumnDecoding, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ColumnCase>& param) { return param.param.name; });

// Two records leave a single delta to read, and the bytes after the mode byte are more than any
// column width needs, so the refusal comes from the mode and not from input running out.
TEST(ColumnDecodingWidths, RefusesWidthsTheFieldCannotHave) {
  const struct {
    ReportColumn column;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {kTime, {0, 0, 0, 0, 0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {kTime, {0, 0, 0, 0, 0x47, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {kAlt, {0, 0, 0x03, 1, 2, 3, 4, 5, 6}},
      {kAlt, {0, 0, 0x13, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    ByteSource in(c.bytes.data(), c.bytes.data() + c.bytes.size());
    uint32_t values[2];
    // The mode byte follows V0, so its index equals the column's width: 4 for time, 2 for
    // altitude.
    EXPECT_FALSE(DecodeColumn(in, c.column, true, 2, values)) << "mode " << int(c.bytes[c.column == kTime ? 4 : 2]);
  }
}

// Expansions above 255 bytes: whole 4-byte time values of a full sub-block
// (504 bytes) and 3-byte coordinate delta planes (378 bytes).
TEST(ColumnDecodingWidths, ExpandsRunsAbove255BytesExactly) {
  // 126 values 0x01020304: each plane is one byte 126 times: b, b, 124.
  std::vector<uint8_t> time = {0, 0, 0, 0, 0x20};
  // One plane for each byte of the value, highest first. The pair plus 124 repeats makes 126
  // bytes, so twelve input bytes expand to 4 * 126 = 504.
  for (uint8_t b : {1, 2, 3, 4}) time.insert(time.end(), {b, b, 124});
  uint32_t values[127];
  ByteSource in(time.data(), time.data() + time.size());
  ASSERT_TRUE(DecodeColumn(in, kTime, true, 127, values));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(values[0], 0u);
  // Starts at 1 because the first value is V0, stored apart from the runs; 127 records therefore
  // need only 126 coded values.
  for (unsigned i = 1; i < 127; ++i) ASSERT_EQ(values[i], 0x01020304u) << i;

  // 126 values 0x01010101: one run of 504 bytes, told with two counts.
  const std::vector<uint8_t> same = {0, 0, 0, 0, 0x20, 1, 1, 255, 1, 246};
  // A count stops at 255, so the run goes on with a repeated byte and a second count: 2 + 255
  // gives 257 bytes, 1 + 246 gives 247, together 504.
  ByteSource in1(same.data(), same.data() + same.size());
  ASSERT_TRUE(DecodeColumn(in1, kTime, true, 127, values));
  EXPECT_EQ(in1.Remaining(), 0u);
  for (unsigned i = 1; i < 127; ++i) ASSERT_EQ(values[i], 0x01010101u) << i;

  // 126 deltas of -2 as 3-byte planes: FF x 126, FF x 126, FE x 126.
  const std::vector<uint8_t> coord = {0, 0, 0x10, 0, 0x12, 0xFF, 0xFF, 250, 0xFE, 0xFE, 124};
  ByteSource in2(coord.data(), coord.data() + coord.size());
  ASSERT_TRUE(DecodeColumn(in2, kLat, true, 127, values));
  EXPECT_EQ(in2.Remaining(), 0u);
  // The planes FF, FF, FE form the delta 0xFFFFFE, which must be sign-extended to -2. The very
  // first step, 0x1000 to 0x0FFE, already borrows across bytes, so a lost sign shows at once.
  for (unsigned i = 0; i < 127; ++i) ASSERT_EQ(values[i], 0x1000u - 2 * i) << i;
}

}  // namespace
