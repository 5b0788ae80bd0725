// Both report readers on arbitrary bytes, and an encode-decode round trip on
// records and column modes taken from the same bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "link/codec/report_codec.h"
#include "link/codec/report_encoder.h"

using namespace orvanta;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Shared by all decodes and kept between inputs, so each decode starts on the previous one's
// leftovers and must set the counts anew for the checks to hold.
ReportStore g_store;

void DecodeArbitrary(const uint8_t* data, size_t size) {
  // Exact-size copies, so that any read past the end is caught.
  std::vector<uint8_t> copy(data, data + size);
  const size_t block = DecodeReportBlock(copy.data(), copy.size(), &g_store);
  Check(block <= size && g_store.pointCount <= kMaxPoints);
  // Zero means no block was taken. Otherwise a block has at least 8 bytes, the same limit below
  // which RoundTrip expects the encoder to write nothing.
  Check(block == 0 || block >= 8);
  const size_t records = DecodeReportRecords(copy.data(), copy.size(), &g_store);
  Check(records <= size && g_store.pointCount <= kMaxPoints);
}

// Input: absent-column byte, two bytes of budget, one mode selector per
// column, then 26-byte records.
void RoundTrip(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 3 + kColumnCount;
  if (size < kHeader) return;
  BlockEncoding encoding;
  encoding.absentColumns = data[0];
  // High byte first, so 0x01 0x20 gives a budget of 288 bytes; the range is 0 to 65535.
  const size_t capacity = size_t(data[1]) << 8 | data[2];
  for (unsigned c = 0; c < kColumnCount; ++c) {
    const auto modes = ColumnModes(ReportColumn(c));
    // The extra value stands for no forced mode: with three modes, a byte of 7 gives 3 and leaves
    // the column unforced.
    const size_t pick = data[3 + c] % (modes.size() + 1);
    if (pick < modes.size()) encoding.forced[c] = modes[pick].mode;
  }
  std::vector<WireRecord> records;
  // Only whole records are taken; a shorter tail is ignored.
  for (size_t at = kHeader; at + kWireRecordSize <= size; at += kWireRecordSize) {
    WireRecord r;
    WireRecord::Parse(data + at, size - at, &r);
    records.push_back(r);
  }
  std::vector<uint8_t> block(capacity);
  const EncodedBlock out =
      EncodeReportBlock(records.data(), records.size(), 0x1234, encoding, block.data(), block.size());
  Check(out.bytes <= capacity && out.records <= records.size());
  if (capacity < 8) {
    Check(out.bytes == 0);
    return;
  }
  // Cut to the bytes written, so the decoder must use exactly these and a read past them is
  // caught.
  block.resize(out.bytes);
  Check(DecodeReportBlock(block.data(), block.size(), &g_store) == out.bytes);
  Check(g_store.blockCheckFailed == 0 && g_store.blockIndex == 0x1234);
  // A block may carry more records than the store can hold; the first kMaxPoints are then kept, in
  // order.
  Check(g_store.pointCount == (out.records < kMaxPoints ? out.records : kMaxPoints));
  for (size_t i = 0; i < g_store.pointCount; ++i) {
    // An absent column is not carried in the block and reads back as zero, so the expected record
    // gets zeros there too.
    WireRecord expected = records[i];
    if (data[0] & kAbsentAltitude) expected.alt = 0;
    if (data[0] & kAbsentCourse) expected.courseHalf = 0;
    if (data[0] & kAbsentCounter) expected.counter = 0;
    if (data[0] & kAbsentAn3) expected.an3 = 0;
    if (data[0] & kAbsentAn2) expected.an2 = 0;
    if (data[0] & kAbsentAn1) expected.an1 = 0;
    Check(g_store.points[i] == expected.ToPoint());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeArbitrary(data, size);
  RoundTrip(data, size);
  return 0;
}
