#include "link/codec/report_codec.h"

#include <algorithm>

#include "link/codec/byte_source.h"
#include "link/codec/column_decoder.h"
#include "link/codec/column_layout.h"
#include "link/codec/report_columns.h"
#include "link/codec/wire_record.h"
#include "link/crc.h"
#include "link/wire_fields.h"

namespace {
using namespace ovdrv::codec;

constexpr size_t kBlockHeaderSize = 3;  // blockIndex, absent-column byte
constexpr size_t kSubBlockHeaderSize = 5;  // count, check, modes 1, modes 2
constexpr size_t kMinBlockSize = kBlockHeaderSize + kSubBlockHeaderSize;

// Puts column values into the field of the staged wire records.
void StoreColumn(unsigned column, const uint32_t* values, unsigned n, OVDRV_WireRecord_t* records) {
  for (unsigned i = 0; i < n; ++i) {
    OVDRV_WireRecord_t& r = records[i];
    const uint32_t v = values[i];
    switch (column) {
      case OVDRV_COLUMN_A: r.a = uint8_t(v); break;
      case OVDRV_COLUMN_B: r.b = uint8_t(v); break;
      case OVDRV_COLUMN_LATITUDE: r.lat = v; break;
      case OVDRV_COLUMN_LONGITUDE: r.lon = v; break;
      case OVDRV_COLUMN_TIME: r.time = v; break;
      case OVDRV_COLUMN_ALTITUDE: r.alt = uint16_t(v); break;
      case OVDRV_COLUMN_COURSE: r.courseHalf = uint8_t(v); break;
      case OVDRV_COLUMN_SPEED: r.speed = uint8_t(v); break;
      case OVDRV_COLUMN_COUNTER: r.counter = v; break;
      case OVDRV_COLUMN_AN3: r.an3 = uint8_t(v); break;
      case OVDRV_COLUMN_AN2: r.an2 = uint8_t(v); break;
      case OVDRV_COLUMN_AN1: r.an1 = uint8_t(v); break;
      case OVDRV_COLUMN_C: r.c = uint8_t(v); break;
      case OVDRV_COLUMN_D: r.d = uint8_t(v); break;
      default: break;
    }
  }
}

// Continues the sub-block check over one column as plain big-endian values.
uint16_t CheckColumn(uint16_t crc, const uint32_t* values, unsigned n, unsigned width) {
  uint8_t plain[4 * kMaxSubBlockRecords];
  uint8_t* p = plain;
  for (unsigned i = 0; i < n; ++i)
    for (unsigned b = width; b-- > 0;) *p++ = uint8_t(values[i] >> (8 * b));
  return OVDRV_Crc16Continue(crc, plain, size_t(p - plain));
}

// Decodes one sub-block of n (1 to 127) records into staged wire records.
// Absent columns leave their fields 0. False when the input runs out.
bool DecodeSubBlock(ByteSource& in, unsigned n, uint16_t modes, uint8_t absent, uint16_t storedCheck,
                    OVDRV_WireRecord_t* staged, bool* checkFailed) {
  std::fill_n(staged, n, OVDRV_WireRecord_t{});
  uint16_t crc = 0;
  uint32_t values[kMaxSubBlockRecords];
  for (unsigned column = 0; column < OVDRV_COLUMN_COUNT; ++column) {
    if (!ColumnPresent(column, absent)) continue;
    if (!DecodeColumn(in, column, (modes & CodedBit(column)) != 0, n, values)) return false;
    crc = CheckColumn(crc, values, n, ColumnOf(column).width);
    StoreColumn(column, values, n, staged);
  }
  *checkFailed = crc != storedCheck;
  return true;
}

size_t Refuse(OVDRV_ReportStore_t* store) {
  store->pointCount = 0;
  store->blockCheckFailed = 0;
  return 0;
}

}  // namespace

size_t OVDRV_DecodeBlock(const uint8_t* block, size_t available, OVDRV_ReportStore_t* store) {
  if (block == nullptr || store == nullptr || available < kMinBlockSize) return 0;
  store->blockIndex = OVDRV_Get16(block);
  store->pointCount = 0;
  store->blockCheckFailed = 0;
  const uint8_t absent = block[2];
  store->columnMask = uint8_t((absent & 0x3F) | ((absent & 0x80) ? 0xC0 : 0));
  // An empty block: its sub-block header is present and skipped.
  if (block[kBlockHeaderSize] == 0) return kMinBlockSize;

  ByteSource in(block + kBlockHeaderSize, block + available);
  OVDRV_WireRecord_t staged[kMaxSubBlockRecords];
  for (;;) {
    const uint8_t* header = in.Take(kSubBlockHeaderSize);
    if (header == nullptr) return Refuse(store);
    const unsigned n = header[0] & 0x7Fu;
    // A sub-block of no records is its header alone, like the empty block's.
    if (n > 0) {
      const uint16_t modes = uint16_t((header[3] << 8) | header[4]);
      bool checkFailed = false;
      if (!DecodeSubBlock(in, n, modes, absent, OVDRV_Get16(header + 1), staged, &checkFailed))
        return Refuse(store);
      if (checkFailed) store->blockCheckFailed = 1;
      // The store keeps the first OVDRV_MAX_POINTS records; later ones are
      // read only to find the end of the block.
      const unsigned room = unsigned(OVDRV_MAX_POINTS - store->pointCount);
      const unsigned kept = std::min(n, room);
      for (unsigned i = 0; i < kept; ++i) store->points[store->pointCount + i] = staged[i].ToPoint();
      store->pointCount = uint16_t(store->pointCount + kept);
    }
    if ((header[0] & 0x80) == 0) break;
  }
  return size_t(in.Position() - block);
}

size_t OVDRV_DecodeRecords(const uint8_t* data, size_t available, OVDRV_ReportStore_t* store) {
  if (store == nullptr) return 0;
  store->pointCount = 0;
  if (data == nullptr || available < 1 + OVDRV_WIRE_RECORD_SIZE) return 0;
  const size_t n = data[0];
  const size_t size = 1 + n * OVDRV_WIRE_RECORD_SIZE;
  if (available < size) return 0;
  // n is at most 255, so the store's 400 places always suffice.
  for (size_t i = 0; i < n; ++i) {
    OVDRV_WireRecord_t record;
    OVDRV_WireRecord_t::Parse(data + 1 + i * OVDRV_WIRE_RECORD_SIZE, OVDRV_WIRE_RECORD_SIZE, &record);
    store->points[i] = record.ToPoint();
  }
  store->pointCount = uint16_t(n);
  return size;
}
