#include "link/codec/wire_record.h"

#include "link/controller_time.h"
#include "link/wire_fields.h"

namespace {
uint32_t Bit(uint8_t byte, int bit, int to) { return uint32_t((byte >> bit) & 1) << to; }

uint32_t StatusBits(const OVDRV_WireRecord_t& r) {
  uint32_t s = 0;
  s |= uint32_t(r.d & 0x1F);  // in1..in5
  s |= uint32_t(r.c & 0x1F) << 5;  // out1..out5
  s |= Bit(r.a, 7, 10);  // moving
  s |= Bit(r.b, 4, 11);  // timeValid
  s |= Bit(r.c, 7, 12);  // simFault
  s |= Bit(r.c, 6, 13);  // gpsAntShort
  s |= Bit(r.c, 5, 14);  // gpsAntOpen
  s |= Bit(r.d, 7, 15);  // gsmRegistered
  s |= Bit(r.d, 6, 16);  // extPower
  s |= Bit(r.d, 5, 17);  // ignition
  s |= Bit(r.b, 7, 18);  // ignitionBreak
  s |= Bit(r.a, 0, 19);  // fix3D
  s |= Bit(r.a, 1, 20);  // fixValid
  s |= uint32_t((r.b >> 5) & 3) << 21;  // batteryLevel
  s |= uint32_t(r.b & 0x0F) << 24;  // aux
  return s;
}
}  // namespace

bool OVDRV_WireRecord_t::Parse(const uint8_t* p, size_t available, OVDRV_WireRecord_t* out) {
  if (p == nullptr || out == nullptr || available < OVDRV_WIRE_RECORD_SIZE) return false;
  out->a = p[0];
  out->b = p[1];
  out->lat = OVDRV_Get32(p + 2);
  out->lon = OVDRV_Get32(p + 6);
  out->time = OVDRV_Get32(p + 10);
  out->alt = OVDRV_Get16(p + 14);
  out->courseHalf = p[16];
  out->speed = p[17];
  out->counter = OVDRV_Get24(p + 18);
  out->an3 = p[21];
  out->an2 = p[22];
  out->an1 = p[23];
  out->c = p[24];
  out->d = p[25];
  return true;
}

void OVDRV_WireRecord_t::Serialize(uint8_t* p) const {
  p[0] = a;
  p[1] = b;
  OVDRV_Put32(p + 2, lat);
  OVDRV_Put32(p + 6, lon);
  OVDRV_Put32(p + 10, time);
  OVDRV_Put16(p + 14, alt);
  p[16] = courseHalf;
  p[17] = speed;
  OVDRV_Put24(p + 18, counter & 0xFFFFFFu);
  p[21] = an3;
  p[22] = an2;
  p[23] = an1;
  p[24] = c;
  p[25] = d;
}

OVDRV_Point_t OVDRV_WireRecord_t::ToPoint() const {
  OVDRV_Point_t point{};
  point.event = int32_t((a >> 2) & 0x1F);
  point.status = StatusBits(*this);
  OVDRV_SecondsToTime(time, &point.time);
  point.latitude = OVDRV_CoordinateToDegrees(lat);
  point.longitude = OVDRV_CoordinateToDegrees(lon);
  point.course = uint16_t(courseHalf * 2);
  point.altitude = OVDRV_AltitudeFromWire(alt);
  point.speed = speed;
  point.counter1 = int32_t(counter & 0xFFFFFFu);
  point.an1 = an1;
  point.an2 = an2;
  point.an3 = an3;
  return point;
}
