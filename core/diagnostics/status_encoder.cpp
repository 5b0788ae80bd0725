/*
 * Turns the in-memory records into fixed-layout byte blocks. The status block is filled by
 * absolute offset, the statistics block through a pointer that each Put call moves on. Both
 * functions check the buffer before the first write, so a refused call leaves it untouched, and
 * both begin with a zero byte and the number of bytes that follow the first two.
 */
#include "diagnostics/status_encoder.h"

#include <cstring>

#include "diagnostics/digit_string.h"
#include "diagnostics/module_info.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {

// The inverse of the decoder's swap: flags2 bits 2 and 3 come from bits 3 and 2.
uint8_t GsmHighByte(uint8_t flags2) {
  // 0x06 becomes 0x0A: bit 1 stays and bit 2 moves to bit 3. Bits 4-7 are dropped.
  return uint8_t((flags2 & 0x03) | ((flags2 & 0x04) << 1) | ((flags2 & 0x08) >> 1));
}

}  // namespace

size_t EncodeStatus(const ControllerStatus& s, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < kStatusBlockSize) return 0;
  uint8_t* b = out;
  // Zeroed first because the digit strings below may be skipped and byte 74 has no write of its
  // own.
  std::memset(b, 0, kStatusBlockSize);
  b[0] = 0;
  b[1] = uint8_t(kStatusBlockSize - 2);
  std::memcpy(b + 2, s.version, 4);
  Put32(b + 6, s.controllerSeconds);
  b[10] = s.an1;
  b[11] = s.an2;
  b[12] = s.an3;
  b[13] = s.extPowerRaw;
  b[14] = s.batteryRaw;
  // The three AN bits are set on failure: motion with all inputs good gives 0x01, a failed an1
  // alone 0x08.
  b[15] = uint8_t((s.motionSensor ? 0x01 : 0) | (s.an3Ok ? 0 : 0x02) | (s.an2Ok ? 0 : 0x04) | (s.an1Ok ? 0 : 0x08));
  b[16] = uint8_t((s.outputs & 0x1F) | (s.notCharging ? 0x20 : 0));
  b[17] = uint8_t((s.inputs & 0x1F) | (s.ignitionOn ? 0x20 : 0) | (s.ignitionBreak ? 0x80 : 0));
  Put24(b + 18, s.counter1 & 0xFFFFFFu);

  Put32(b + 21, s.navSeconds);
  b[25] = uint8_t((s.navFresh ? 0x01 : 0) | (s.nav3D ? 0x02 : 0) | (s.timeFromGps ? 0x04 : 0) |
                  (s.speedTenths & 0x0F) << 4);
  Put32(b + 26, DegreesToCoordinate(s.latitude));
  Put32(b + 30, DegreesToCoordinate(s.longitude));
  Put16(b + 34, AltitudeToWire(s.altitude));
  b[36] = uint8_t(s.course / 2);
  b[37] = s.speed;
  Put16(b + 38, s.readPointer);
  Put16(b + 40, s.writePointer);
  // Must follow the writes it covers, the report pointers among them; navSeconds in bytes 21-24
  // survives.
  if (!s.navValid) std::memset(b + 25, 0xFF, 17);  // bytes 25-41: the receiver delivered nothing

  b[42] = s.nmeaCount;
  b[43] = s.ubxCount;
  b[44] = uint8_t((s.gpsErrors & 0x7F) | (s.gpsPower ? 0x80 : 0));
  // The low three error bits are stored inverted, so error 0 with antenna state 1 gives 0x1D.
  b[45] = uint8_t((s.antennaState & 0x03) | ((s.gpsConfigError ^ 0x07) & 0x3F) << 2);
  b[46] = s.csq;
  b[47] = s.berIndex;

  Put32(b + 48, s.moduleWord);
  if ((s.moduleWord & kModuleInfo) && (s.moduleWord & kModuleImeiPresent))
    EncodeDigitString(s.imei, b + 52, kImeiFieldSize, kImeiTailBytes);
  if ((s.moduleWord & kModuleInfo) && (s.moduleWord & kModuleSimNumberPresent))
    EncodeDigitString(s.simNumber, b + 60, kSimNumberFieldSize, kSimNumberTailBytes);

  b[71] = GsmHighByte(s.gsmFlags2);
  b[72] = s.gsmFlags;
  b[73] = uint8_t((s.flashType & 0x03) | (s.framOk ? 0x04 : 0));
  return kStatusBlockSize;
}

size_t EncodeStats(const ControllerStats& s, uint8_t* out, size_t capacity) {
  if (out == nullptr || capacity < kStatsBlockSize) return 0;
  out[0] = 0;
  out[1] = uint8_t(kStatsBlockSize - 2);
  uint8_t* p = out + 2;
  p = Put16(p, s.smsIn);
  p = Put16(p, s.smsDecoded);
  p = Put16(p, s.smsOut);
  p = Put16(p, s.powerUps);
  p = Put16(p, s.resets);
  p = Put16(p, s.simChanges);
  p = Put16(p, s.authErrors);
  p = Put32(p, s.operatingTime);
  p = Put32(p, s.gprsIn);
  Put32(p, s.gprsOut);
  return kStatsBlockSize;
}

}  // namespace orvanta
