/*
 * Converts one report between its 26 wire bytes, the raw fields of WireRecord and the ReportPoint
 * kept in the store. Parse and Serialize spell out the same byte offsets, so a layout change has
 * to be made in both. Fields stay raw until ToPointWithoutTime scales them and gathers the status
 * bits spread over a, b, c and d; ToPoint then adds the calendar time. Column hands the raw fields
 * to the block encoder one column at a time.
 */
#include "link/codec/wire_record.h"

#include "link/codec/report_columns.h"

#include "link/controller_time.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {
constexpr uint32_t Bit(unsigned byte, int bit, int to) { return uint32_t((byte >> bit) & 1) << to; }

// The status bits that each of the bytes A, B, C and D contributes.
constexpr uint32_t StatusFromA(unsigned a) { return Bit(a, 7, 10) | Bit(a, 0, 19) | Bit(a, 1, 20); }
// For b = 0x53, bit 4 sets status bit 11, battery level 2 goes to bits 21-22 and aux value 3 to
// bits 24-27.
constexpr uint32_t StatusFromB(unsigned b) {
  return Bit(b, 4, 11) | Bit(b, 7, 18) | uint32_t((b >> 5) & 3) << 21 | uint32_t(b & 0x0F) << 24;
}
constexpr uint32_t StatusFromC(unsigned c) { return uint32_t(c & 0x1F) << 5 | Bit(c, 7, 12) | Bit(c, 6, 13) | Bit(c, 5, 14); }
constexpr uint32_t StatusFromD(unsigned d) { return uint32_t(d & 0x1F) | Bit(d, 7, 15) | Bit(d, 6, 16) | Bit(d, 5, 17); }

// One table per byte, so that a record's status takes four look-ups.
struct StatusTables {
  uint32_t a[256], b[256], c[256], d[256];
  constexpr StatusTables() : a{}, b{}, c{}, d{} {
    for (unsigned v = 0; v < 256; ++v) {
      a[v] = StatusFromA(v);
      b[v] = StatusFromB(v);
      c[v] = StatusFromC(v);
      d[v] = StatusFromD(v);
    }
  }
};

// The four bytes feed separate status bits, so the OR never mixes them; a newly mapped bit must
// keep clear of those already taken.
uint32_t StatusBits(const WireRecord& r) {
  static constexpr StatusTables tables;
  return tables.a[r.a] | tables.b[r.b] | tables.c[r.c] | tables.d[r.d];
}
}  // namespace

bool WireRecord::Parse(const uint8_t* p, size_t available, WireRecord* out) {
  if (p == nullptr || out == nullptr || available < kWireRecordSize) return false;
  out->a = p[0];
  out->b = p[1];
  out->lat = Get32(p + 2);
  out->lon = Get32(p + 6);
  out->time = Get32(p + 10);
  out->alt = Get16(p + 14);
  out->courseHalf = p[16];
  out->speed = p[17];
  out->counter = Get24(p + 18);
  out->an3 = p[21];
  out->an2 = p[22];
  out->an1 = p[23];
  out->c = p[24];
  out->d = p[25];
  return true;
}

void WireRecord::Serialize(uint8_t* p) const {
  p[0] = a;
  p[1] = b;
  Put32(p + 2, lat);
  Put32(p + 6, lon);
  Put32(p + 10, time);
  Put16(p + 14, alt);
  p[16] = courseHalf;
  p[17] = speed;
  Put24(p + 18, counter & 0xFFFFFFu);
  p[21] = an3;
  p[22] = an2;
  p[23] = an1;
  p[24] = c;
  p[25] = d;
}

ReportPoint WireRecord::ToPointWithoutTime() const {
  ReportPoint point{};
  // The mask drops the moving bit: a = 0x95 shifts down to 0x25 and gives event 5.
  point.event = int32_t((a >> 2) & 0x1F);
  point.status = StatusBits(*this);
  point.latitude = CoordinateToDegrees(lat);
  point.longitude = CoordinateToDegrees(lon);
  // The product is computed as int, so 255 becomes 510 instead of wrapping within a byte.
  point.course = uint16_t(courseHalf * 2);
  point.altitude = AltitudeFromWire(alt);
  point.speed = speed;
  point.counter1 = int32_t(counter & 0xFFFFFFu);
  point.an1 = an1;
  point.an2 = an2;
  point.an3 = an3;
  return point;
}

ReportPoint WireRecord::ToPoint() const {
  ReportPoint point = ToPointWithoutTime();
  SecondsToTime(time, &point.time);
  return point;
}

uint32_t WireRecord::Column(unsigned column) const {
  switch (column) {
    case kColumnA: return a;
    case kColumnB: return b;
    case kColumnLatitude: return lat;
    case kColumnLongitude: return lon;
    case kColumnTime: return time;
    case kColumnAltitude: return alt;
    case kColumnCourse: return courseHalf;
    case kColumnSpeed: return speed;
    // Masked as in Serialize, so the column holds the same value the plain record would carry.
    case kColumnCounter: return counter & 0xFFFFFFu;
    case kColumnAn3: return an3;
    case kColumnAn2: return an2;
    case kColumnAn1: return an1;
    case kColumnC: return c;
    case kColumnD: return d;
    default: return 0;
  }
}

}  // namespace orvanta
