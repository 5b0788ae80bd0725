#pragma once
// The controller's status record (reply to the status request) and statistics
// record (reply to the statistics request), decoded from their big-endian
// blocks. Both records are plain, fixed-size and cheap to copy.
//
// Texts: `imei`, `simNumber` and `modelText` are NUL-terminated single-byte
// texts as the controller describes its module: ASCII digits, "?", the model
// names and a version in which a first number above 9 yields a character past
// '9' (a Windows-1251 byte above 0x7F when it exceeds 79).
#include <cstddef>
#include <cstdint>

#include "link/controller_time.h"

namespace orvanta {

// Slots of the controller's report ring.
constexpr uint16_t kReportRingSize = 29124;

// Block sizes with the two-byte head (result code, length).
constexpr size_t kStatusBlockSize = 75;
constexpr size_t kStatsBlockSize = 28;

// `signalDbm` and `berPercent` when the controller could not measure them.
constexpr uint8_t kSignalUnknown = 255;
constexpr float kBerUnknown = 255.0f;

// `moduleType` values.
constexpr uint8_t kModuleQ2686 = 0;
constexpr uint8_t kModuleQ2406 = 1;
constexpr uint8_t kModuleUnsupported = 2;
constexpr uint8_t kModuleUnknown = 3;

struct ControllerStatus {
  uint8_t version[4];          // firmware version numbers
  uint32_t controllerSeconds;  // raw controller clock
  ControllerTime controllerTime;
  uint8_t an1, an2, an3;       // raw analogue inputs
  uint8_t extPowerRaw;         // volts = raw * 0.009765625 * 13
  uint8_t batteryRaw;          // volts = raw * 0.009765625 * 4
  bool motionSensor;
  bool an1Ok, an2Ok, an3Ok;    // false: sensor fault
  uint8_t outputs;             // bits 0-4 = OUT1..OUT5
  bool notCharging;
  uint8_t inputs;              // bits 0-4 = IN1..IN5
  bool ignitionOn;
  bool ignitionBreak;
  uint32_t counter1;           // IN1 pulse counter (24 bits)
  uint32_t navSeconds;         // raw receiver time
  ControllerTime navTime;
  bool navFresh;
  bool nav3D;
  bool timeFromGps;
  uint8_t speedTenths;         // 0-15
  double latitude;             // degrees, negative = south
  double longitude;            // degrees, negative = west
  int16_t altitude;            // metres
  uint16_t course;             // degrees (byte * 2)
  uint8_t speed;               // whole part
  uint16_t readPointer;        // oldest unread report
  uint16_t writePointer;       // slot of the next report
  uint8_t nmeaCount;
  uint8_t ubxCount;
  uint8_t gpsErrors;           // 7 bits
  bool gpsPower;
  uint8_t antennaState;        // 0 good, 1 initialising, 2 short circuit, 3 absent
  uint8_t gpsConfigError;      // 0 = no error
  uint8_t csq;
  uint8_t signalDbm;           // 113 - 2 * csq (shown as minus dBm), or kSignalUnknown
  uint8_t berIndex;
  float berPercent;            // or kBerUnknown
  uint32_t moduleWord;
  uint8_t moduleType;          // kModule*
  char imei[25];
  char simNumber[25];
  char modelText[17];
  uint8_t gsmFlags;            // bit 0 SIM present ... bit 7 TCP/IP connected
  uint8_t gsmFlags2;           // bits 0,1,2,3 = GSM word bits 8,9,11,10
  uint8_t flashType;           // 0 none, 1 M25P80, 2 M25PE80
  bool framOk;
  bool navValid;               // false when bytes 25-41 are all 0xFF
  uint16_t unreadCount;        // writePointer - readPointer in the ring
};

struct ControllerStats {
  uint16_t smsIn;
  uint16_t smsDecoded;
  uint16_t smsOut;
  uint16_t powerUps;
  uint16_t resets;
  uint16_t simChanges;
  uint16_t authErrors;
  uint32_t operatingTime;      // half-minutes
  uint32_t gprsIn;             // bytes
  uint32_t gprsOut;            // bytes
};

// `block` starts at the result byte. Returns the position after the item:
// 2 + length (75 / 28 for the ordinary lengths 73 / 26), or 0 on failure.
//  - fewer than 2 bytes, or a length byte exceeding the bytes after the head:
//    failure, record unchanged;
//  - result code above 1: the item is skipped, record unchanged;
//  - result code 0 or 1 with a length shorter than the fixed layout (73 / 26):
//    failure, record unchanged (a short block cannot be read and must not
//    look like fresh data);
//  - result code 0 or 1 with a longer length: the fixed layout is decoded and
//    the extra bytes are skipped with the item.
size_t DecodeStatus(ControllerStatus* status, const uint8_t* block, size_t available);
size_t DecodeStats(ControllerStats* stats, const uint8_t* block, size_t available);

// Volts of the external supply and of the backup battery.
inline double ExtPowerVolts(uint8_t raw) { return raw * 0.009765625 * 13; }
inline double BatteryVolts(uint8_t raw) { return raw * 0.009765625 * 4; }

}  // namespace orvanta
