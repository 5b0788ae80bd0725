// Both report readers on arbitrary bytes, and an encode-decode round trip on
// records and column modes taken from the same bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "link/codec/report_codec.h"
#include "link/codec/report_encoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

OVDRV_ReportStore_t g_store;

void DecodeArbitrary(const uint8_t* data, size_t size) {
  // Exact-size copies, so that any read past the end is caught.
  std::vector<uint8_t> copy(data, data + size);
  const size_t block = OVDRV_DecodeBlock(copy.data(), copy.size(), &g_store);
  Check(block <= size && g_store.pointCount <= OVDRV_MAX_POINTS);
  Check(block == 0 || block >= 8);
  const size_t records = OVDRV_DecodeRecords(copy.data(), copy.size(), &g_store);
  Check(records <= size && g_store.pointCount <= OVDRV_MAX_POINTS);
}

// Input: absent-column byte, two bytes of budget, one mode selector per
// column, then 26-byte records.
void RoundTrip(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 3 + OVDRV_COLUMN_COUNT;
  if (size < kHeader) return;
  OVDRV_BlockEncoding_t encoding;
  encoding.absentColumns = data[0];
  const size_t capacity = size_t(data[1]) << 8 | data[2];
  for (unsigned c = 0; c < OVDRV_COLUMN_COUNT; ++c) {
    const auto modes = OVDRV_ColumnModes(OVDRV_Column_t(c));
    const size_t pick = data[3 + c] % (modes.size() + 1);
    if (pick < modes.size()) encoding.forced[c] = modes[pick].mode;
  }
  std::vector<OVDRV_WireRecord_t> records;
  for (size_t at = kHeader; at + OVDRV_WIRE_RECORD_SIZE <= size; at += OVDRV_WIRE_RECORD_SIZE) {
    OVDRV_WireRecord_t r;
    OVDRV_WireRecord_t::Parse(data + at, size - at, &r);
    records.push_back(r);
  }
  std::vector<uint8_t> block(capacity);
  const OVDRV_EncodedBlock_t out =
      OVDRV_EncodeBlock(records.data(), records.size(), 0x1234, encoding, block.data(), block.size());
  Check(out.bytes <= capacity && out.records <= records.size());
  if (capacity < 8) {
    Check(out.bytes == 0);
    return;
  }
  block.resize(out.bytes);
  Check(OVDRV_DecodeBlock(block.data(), block.size(), &g_store) == out.bytes);
  Check(g_store.blockCheckFailed == 0 && g_store.blockIndex == 0x1234);
  Check(g_store.pointCount == (out.records < OVDRV_MAX_POINTS ? out.records : OVDRV_MAX_POINTS));
  for (size_t i = 0; i < g_store.pointCount; ++i) {
    OVDRV_WireRecord_t expected = records[i];
    if (data[0] & OVDRV_ABSENT_ALTITUDE) expected.alt = 0;
    if (data[0] & OVDRV_ABSENT_COURSE) expected.courseHalf = 0;
    if (data[0] & OVDRV_ABSENT_COUNTER) expected.counter = 0;
    if (data[0] & OVDRV_ABSENT_AN3) expected.an3 = 0;
    if (data[0] & OVDRV_ABSENT_AN2) expected.an2 = 0;
    if (data[0] & OVDRV_ABSENT_AN1) expected.an1 = 0;
    Check(g_store.points[i] == expected.ToPoint());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeArbitrary(data, size);
  RoundTrip(data, size);
  return 0;
}
