#pragma once
// One decoded report of the controller and the store that a code-7 or code-8
// reply fills.
#include <cstdint>

#include "link/controller_time.h"

namespace orvanta {

// Bits of ReportPoint::status (bit 0 least significant). Bit 23 and bits
// 28-31 are always 0.
enum : uint32_t {
  kStatusIn1 = 1u << 0,  // in1..in5: bits 0-4
  kStatusOut1 = 1u << 5,  // out1..out5: bits 5-9
  kStatusMoving = 1u << 10,
  kStatusTimeValid = 1u << 11,
  kStatusSimFault = 1u << 12,
  kStatusGpsAntShort = 1u << 13,
  kStatusGpsAntOpen = 1u << 14,
  kStatusGsmRegistered = 1u << 15,
  kStatusExtPower = 1u << 16,
  kStatusIgnition = 1u << 17,
  kStatusIgnitionBreak = 1u << 18,
  kStatusFix3d = 1u << 19,
  kStatusFixValid = 1u << 20,
  kStatusBatteryShift = 21,  // batteryLevel: bits 21-22
  kStatusBatteryMask = 3u << 21,
  kStatusAuxShift = 24,  // aux: bits 24-27
  kStatusAuxMask = 0xFu << 24,
};

struct ReportPoint {
  int32_t event;  // event code 0-31
  uint32_t status;  // kStatus* bits
  ControllerTime time;
  double latitude;  // degrees, negative = south
  double longitude;  // degrees, negative = west
  uint16_t course;  // degrees, steps of 2 (0-510)
  int16_t altitude;  // metres
  uint8_t speed;  // km/h
  int32_t counter1;  // pulse counter of input 1 (24 bits on the wire)
  uint8_t an1;  // analogue inputs, raw
  uint8_t an2;
  uint8_t an3;

  friend bool operator==(const ReportPoint&, const ReportPoint&) = default;
};

inline constexpr int kMaxPoints = 400;

struct ReportStore {
  ReportPoint points[kMaxPoints];
  uint16_t pointCount;
  uint8_t columnMask;  // absent-column byte of the last block (bit 7 copied to bits 6 and 7)
  uint16_t blockIndex;  // report index of the last block's first report
  uint8_t blockCheckFailed;  // 1 when a sub-block of the last block failed its check
};

}  // namespace orvanta
