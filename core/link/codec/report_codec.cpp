#include "link/codec/report_codec.h"

#include <algorithm>
#include <cstdint>

#include "link/codec/byte_source.h"
#include "link/codec/column_decoder.h"
#include "link/codec/column_layout.h"
#include "link/codec/report_columns.h"
#include "link/codec/wire_record.h"
#include "link/crc.h"
#include "link/wire_fields.h"

namespace {
using namespace ovdrv::codec;

constexpr size_t kMinBlockSize = kBlockHeaderSize + kSubBlockHeaderSize;

// The decoded columns of one sub-block; absent columns stay 0.
struct SubBlockColumns {
  uint32_t values[OVDRV_COLUMN_COUNT][kMaxSubBlockRecords];
};

OVDRV_WireRecord_t RecordAt(const SubBlockColumns& c, unsigned i) {
  OVDRV_WireRecord_t r;
  r.a = uint8_t(c.values[OVDRV_COLUMN_A][i]);
  r.b = uint8_t(c.values[OVDRV_COLUMN_B][i]);
  r.lat = c.values[OVDRV_COLUMN_LATITUDE][i];
  r.lon = c.values[OVDRV_COLUMN_LONGITUDE][i];
  r.time = c.values[OVDRV_COLUMN_TIME][i];
  r.alt = uint16_t(c.values[OVDRV_COLUMN_ALTITUDE][i]);
  r.courseHalf = uint8_t(c.values[OVDRV_COLUMN_COURSE][i]);
  r.speed = uint8_t(c.values[OVDRV_COLUMN_SPEED][i]);
  r.counter = c.values[OVDRV_COLUMN_COUNTER][i];
  r.an3 = uint8_t(c.values[OVDRV_COLUMN_AN3][i]);
  r.an2 = uint8_t(c.values[OVDRV_COLUMN_AN2][i]);
  r.an1 = uint8_t(c.values[OVDRV_COLUMN_AN1][i]);
  r.c = uint8_t(c.values[OVDRV_COLUMN_C][i]);
  r.d = uint8_t(c.values[OVDRV_COLUMN_D][i]);
  return r;
}

// Decodes the columns of one sub-block of n (1 to 127) records. False when
// the input runs out or a mode byte cannot be decoded.
bool DecodeSubBlock(ByteSource& in, unsigned n, uint16_t modes, uint8_t absent, uint16_t storedCheck,
                    SubBlockColumns* columns, bool* checkFailed) {
  uint8_t plain[OVDRV_WIRE_RECORD_SIZE * kMaxSubBlockRecords];
  uint8_t* end = plain;
  for (unsigned column = 0; column < OVDRV_COLUMN_COUNT; ++column) {
    uint32_t* values = columns->values[column];
    if (!ColumnPresent(column, absent)) {
      std::fill_n(values, n, 0u);
      continue;
    }
    if (!DecodeColumn(in, column, (modes & CodedBit(column)) != 0, n, values)) return false;
    end = PutPlain(end, values, n, ColumnOf(column).width);
  }
  *checkFailed = OVDRV_Crc16(plain, size_t(end - plain)) != storedCheck;
  return true;
}

// Controller seconds to a date and time. Reports mostly follow each other
// within a day, so the date of the last day converted is kept.
class TimeConverter {
 public:
  OVDRV_Time_t operator()(uint32_t seconds) {
    const uint32_t day = seconds / 86400;
    if (day != day_) {
      OVDRV_SecondsToTime(day * 86400, &date_);
      day_ = day;
    }
    const uint32_t s = seconds % 86400;
    OVDRV_Time_t t = date_;
    t.hour = uint8_t(s / 3600);
    t.minute = uint8_t(s / 60 % 60);
    t.second = uint8_t(s % 60);
    return t;
  }

 private:
  uint32_t day_ = UINT32_MAX;  // no day: 2^32 seconds are fewer than 2^32 - 1 days
  OVDRV_Time_t date_{};
};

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
  SubBlockColumns columns;
  TimeConverter toTime;
  for (;;) {
    const uint8_t* header = in.Take(kSubBlockHeaderSize);
    if (header == nullptr) return Refuse(store);
    const unsigned n = header[0] & 0x7Fu;
    // A sub-block of no records is its header alone, like the empty block's.
    if (n > 0) {
      const uint16_t modes = uint16_t((header[3] << 8) | header[4]);
      bool checkFailed = false;
      if (!DecodeSubBlock(in, n, modes, absent, OVDRV_Get16(header + 1), &columns, &checkFailed))
        return Refuse(store);
      if (checkFailed) store->blockCheckFailed = 1;
      // The store keeps the first OVDRV_MAX_POINTS records; later ones are
      // read only to find the end of the block.
      const unsigned room = unsigned(OVDRV_MAX_POINTS - store->pointCount);
      const unsigned kept = std::min(n, room);
      for (unsigned i = 0; i < kept; ++i) {
        OVDRV_Point_t& point = store->points[store->pointCount + i];
        point = RecordAt(columns, i).ToPointWithoutTime();
        point.time = toTime(columns.values[OVDRV_COLUMN_TIME][i]);
      }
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
