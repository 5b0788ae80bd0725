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

namespace orvanta {

namespace {
using namespace orvanta::codec;

constexpr size_t kMinBlockSize = kBlockHeaderSize + kSubBlockHeaderSize;

// The decoded columns of one sub-block; absent columns stay 0.
struct SubBlockColumns {
  uint32_t values[kColumnCount][kMaxSubBlockRecords];
};

WireRecord RecordAt(const SubBlockColumns& c, unsigned i) {
  WireRecord r;
  r.a = uint8_t(c.values[kColumnA][i]);
  r.b = uint8_t(c.values[kColumnB][i]);
  r.lat = c.values[kColumnLatitude][i];
  r.lon = c.values[kColumnLongitude][i];
  r.time = c.values[kColumnTime][i];
  r.alt = uint16_t(c.values[kColumnAltitude][i]);
  r.courseHalf = uint8_t(c.values[kColumnCourse][i]);
  r.speed = uint8_t(c.values[kColumnSpeed][i]);
  r.counter = c.values[kColumnCounter][i];
  r.an3 = uint8_t(c.values[kColumnAn3][i]);
  r.an2 = uint8_t(c.values[kColumnAn2][i]);
  r.an1 = uint8_t(c.values[kColumnAn1][i]);
  r.c = uint8_t(c.values[kColumnC][i]);
  r.d = uint8_t(c.values[kColumnD][i]);
  return r;
}

// Decodes the columns of one sub-block of n (1 to 127) records. False when
// the input runs out or a mode byte cannot be decoded.
bool DecodeSubBlock(ByteSource& in, unsigned n, uint16_t modes, uint8_t absent, uint16_t storedCheck,
                    SubBlockColumns* columns, bool* checkFailed) {
  uint8_t plain[kWireRecordSize * kMaxSubBlockRecords];
  uint8_t* end = plain;
  for (unsigned column = 0; column < kColumnCount; ++column) {
    uint32_t* values = columns->values[column];
    if (!ColumnPresent(column, absent)) {
      std::fill_n(values, n, 0u);
      continue;
    }
    if (!DecodeColumn(in, column, (modes & CodedBit(column)) != 0, n, values)) return false;
    end = PutPlain(end, values, n, ColumnOf(column).width);
  }
  *checkFailed = Crc16(plain, size_t(end - plain)) != storedCheck;
  return true;
}

// Controller seconds to a date and time. Reports mostly follow each other
// within a day, so the date of the last day converted is kept.
class TimeConverter {
 public:
  ControllerTime operator()(uint32_t seconds) {
    const uint32_t day = seconds / 86400;
    if (day != day_) {
      SecondsToTime(day * 86400, &date_);
      day_ = day;
    }
    const uint32_t s = seconds % 86400;
    ControllerTime t = date_;
    t.hour = uint8_t(s / 3600);
    t.minute = uint8_t(s / 60 % 60);
    t.second = uint8_t(s % 60);
    return t;
  }

 private:
  uint32_t day_ = UINT32_MAX;  // no day: 2^32 seconds are fewer than 2^32 - 1 days
  ControllerTime date_{};
};

size_t Refuse(ReportStore* store) {
  store->pointCount = 0;
  store->blockCheckFailed = 0;
  return 0;
}

}  // namespace

size_t DecodeReportBlock(const uint8_t* block, size_t available, ReportStore* store) {
  if (block == nullptr || store == nullptr || available < kMinBlockSize) return 0;
  store->blockIndex = Get16(block);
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
      if (!DecodeSubBlock(in, n, modes, absent, Get16(header + 1), &columns, &checkFailed))
        return Refuse(store);
      if (checkFailed) store->blockCheckFailed = 1;
      // The store keeps the first kMaxPoints records; later ones are
      // read only to find the end of the block.
      const unsigned room = unsigned(kMaxPoints - store->pointCount);
      const unsigned kept = std::min(n, room);
      for (unsigned i = 0; i < kept; ++i) {
        ReportPoint& point = store->points[store->pointCount + i];
        point = RecordAt(columns, i).ToPointWithoutTime();
        point.time = toTime(columns.values[kColumnTime][i]);
      }
      store->pointCount = uint16_t(store->pointCount + kept);
    }
    if ((header[0] & 0x80) == 0) break;
  }
  return size_t(in.Position() - block);
}

size_t DecodeReportRecords(const uint8_t* data, size_t available, ReportStore* store) {
  if (store == nullptr) return 0;
  store->pointCount = 0;
  if (data == nullptr || available < 1 + kWireRecordSize) return 0;
  const size_t n = data[0];
  const size_t size = 1 + n * kWireRecordSize;
  if (available < size) return 0;
  // n is at most 255, so the store's 400 places always suffice.
  for (size_t i = 0; i < n; ++i) {
    WireRecord record;
    WireRecord::Parse(data + 1 + i * kWireRecordSize, kWireRecordSize, &record);
    store->points[i] = record.ToPoint();
  }
  store->pointCount = uint16_t(n);
  return size;
}

}  // namespace orvanta
