/*
 * Decodes the status and statistics blocks into plain records. Both decoders first pass the shared
 * head check, which tells whether to fail, to step over the item or to read the fixed layout. The
 * returned position lets a caller continue behind an item even when its contents were skipped. The
 * layout code reads fixed offsets without further bounds checks and therefore relies on that head
 * check.
 */
#include "diagnostics/status.h"

#include <cstring>

#include "diagnostics/digit_string.h"
#include "diagnostics/module_info.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {

constexpr size_t kHeadSize = 2;
constexpr size_t kStatusDataSize = kStatusBlockSize - kHeadSize;  // 73
constexpr size_t kStatsDataSize = kStatsBlockSize - kHeadSize;    // 26

enum class HeadCheck { Fail, Skip, Decode };

// The common two-byte head: result code and the length of what follows.
HeadCheck CheckHead(const uint8_t* block, size_t available, size_t layoutSize, size_t* end) {
  if (block == nullptr || available < kHeadSize) return HeadCheck::Fail;
  const size_t length = block[1];
  // The subtraction cannot wrap, because at least two bytes were required just above.
  if (length > available - kHeadSize) return HeadCheck::Fail;
  *end = kHeadSize + length;
  if (block[0] > 1) return HeadCheck::Skip;
  // A result of 0 or 1 promises the fixed layout; a shorter item cannot hold it.
  return length < layoutSize ? HeadCheck::Fail : HeadCheck::Decode;
}

// Values 0 to 31 give 113 down to 51.
uint8_t SignalDbm(uint8_t csq) { return csq <= 31 ? uint8_t(113 - 2 * csq) : kSignalUnknown; }

float BerPercent(uint8_t index) {
  static constexpr float kPercent[8] = {0.14f, 0.28f, 0.57f, 1.13f, 2.26f, 4.53f, 9.05f, 18.1f};
  return index < 8 ? kPercent[index] : kBerUnknown;
}

// Bits 0,1,2,3 of the result take bits 0,1,3,2 of the high GSM byte.
uint8_t GsmFlags2(uint8_t high) {
  // Bits 2 and 3 change places: 0x04 becomes 0x08 and 0x08 becomes 0x04.
  return uint8_t((high & 0x03) | ((high >> 1) & 0x04) | ((high << 1) & 0x08));
}

bool NavBytesAllFF(const uint8_t* block) {
  // The range runs from the navigation flags through both report pointers; one byte other than
  // 0xFF makes the data count as valid.
  for (size_t i = 25; i <= 41; ++i) {
    if (block[i] != 0xFF) return false;
  }
  return true;
}

void DecodeStatusLayout(ControllerStatus* s, const uint8_t* b) {
  std::memcpy(s->version, b + 2, 4);
  s->controllerSeconds = Get32(b + 6);
  SecondsToTime(s->controllerSeconds, &s->controllerTime);
  s->an1 = b[10];
  s->an2 = b[11];
  s->an3 = b[12];
  s->extPowerRaw = b[13];
  s->batteryRaw = b[14];

  const uint8_t sensors = b[15];
  s->motionSensor = sensors & 0x01;
  // The fault bits run opposite to the input numbers, bit 1 for an3 up to bit 3 for an1, and a set
  // bit means a fault.
  s->an3Ok = !(sensors & 0x02);
  s->an2Ok = !(sensors & 0x04);
  s->an1Ok = !(sensors & 0x08);

  s->outputs = b[16] & 0x1F;
  s->notCharging = b[16] & 0x20;
  s->inputs = b[17] & 0x1F;
  s->ignitionOn = b[17] & 0x20;
  s->ignitionBreak = b[17] & 0x80;
  s->counter1 = Get24(b + 18);

  s->navSeconds = Get32(b + 21);
  SecondsToTime(s->navSeconds, &s->navTime);
  const uint8_t nav = b[25];
  s->navFresh = nav & 0x01;
  s->nav3D = nav & 0x02;
  s->timeFromGps = nav & 0x04;
  s->speedTenths = nav >> 4;
  s->latitude = CoordinateToDegrees(Get32(b + 26));
  s->longitude = CoordinateToDegrees(Get32(b + 30));
  s->altitude = AltitudeFromWire(Get16(b + 34));
  // Doubling can give up to 510, which needs more than one byte.
  s->course = uint16_t(b[36] * 2);
  s->speed = b[37];
  s->readPointer = Get16(b + 38);
  s->writePointer = Get16(b + 40);

  s->nmeaCount = b[42];
  s->ubxCount = b[43];
  s->gpsErrors = b[44] & 0x7F;
  s->gpsPower = b[44] & 0x80;
  s->antennaState = b[45] & 0x03;
  // The XOR flips bits 2 to 4, so those bits all set and the upper ones clear mean no error: 0x1C
  // gives 0, while 0x00 gives 7. The shift drops the antenna bits.
  s->gpsConfigError = uint8_t(((b[45] ^ 0x1C) >> 2) & 0x3F);

  s->csq = b[46];
  s->signalDbm = SignalDbm(s->csq);
  s->berIndex = b[47];
  s->berPercent = BerPercent(s->berIndex);

  // Must be stored before the next call, which reads it from the record.
  s->moduleWord = Get32(b + 48);
  DecodeModuleInfo(s, b + 52, b + 60);

  s->gsmFlags = b[72];
  s->gsmFlags2 = GsmFlags2(b[71]);
  s->flashType = b[73] & 0x03;
  s->framOk = b[73] & 0x04;

  // The navigation fields above are filled in either case, so readers have to look at this flag
  // before using them.
  s->navValid = !NavBytesAllFF(b);
  const int unread = int(s->writePointer) - int(s->readPointer);
  // The ring wraps: with the read pointer at 29120 and the write pointer at 4, the difference
  // -29116 becomes 8 unread reports. Equal pointers give 0.
  s->unreadCount = uint16_t(unread < 0 ? unread + kReportRingSize : unread);
}

}  // namespace

size_t DecodeStatus(ControllerStatus* status, const uint8_t* block, size_t available) {
  size_t end = 0;
  switch (CheckHead(block, available, kStatusDataSize, &end)) {
    case HeadCheck::Fail: return 0;
    case HeadCheck::Skip: return end;
    case HeadCheck::Decode: break;
  }
  // Checked after the head, so a skipped item still returns its end without a record.
  if (status == nullptr) return 0;
  DecodeStatusLayout(status, block);
  return end;
}

size_t DecodeStats(ControllerStats* stats, const uint8_t* block, size_t available) {
  size_t end = 0;
  // The same head rules as for the status, with the shorter statistics layout.
  switch (CheckHead(block, available, kStatsDataSize, &end)) {
    case HeadCheck::Fail: return 0;
    case HeadCheck::Skip: return end;
    case HeadCheck::Decode: break;
  }
  if (stats == nullptr) return 0;
  const uint8_t* b = block;
  stats->smsIn = Get16(b + 2);
  stats->smsDecoded = Get16(b + 4);
  stats->smsOut = Get16(b + 6);
  stats->powerUps = Get16(b + 8);
  stats->resets = Get16(b + 10);
  stats->simChanges = Get16(b + 12);
  stats->authErrors = Get16(b + 14);
  stats->operatingTime = Get32(b + 16);
  stats->gprsIn = Get32(b + 20);
  stats->gprsOut = Get32(b + 24);
  return end;
}

}  // namespace orvanta
