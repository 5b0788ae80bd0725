#pragma once
// One decoded report of the controller and the store that a code-7 or code-8
// reply fills.
#include <cstdint>

#include "link/controller_time.h"

// Bits of OVDRV_Point_t::status (bit 0 least significant). Bit 23 and bits
// 28-31 are always 0.
enum : uint32_t {
  OVDRV_STATUS_IN1 = 1u << 0,  // in1..in5: bits 0-4
  OVDRV_STATUS_OUT1 = 1u << 5,  // out1..out5: bits 5-9
  OVDRV_STATUS_MOVING = 1u << 10,
  OVDRV_STATUS_TIME_VALID = 1u << 11,
  OVDRV_STATUS_SIM_FAULT = 1u << 12,
  OVDRV_STATUS_GPS_ANT_SHORT = 1u << 13,
  OVDRV_STATUS_GPS_ANT_OPEN = 1u << 14,
  OVDRV_STATUS_GSM_REGISTERED = 1u << 15,
  OVDRV_STATUS_EXT_POWER = 1u << 16,
  OVDRV_STATUS_IGNITION = 1u << 17,
  OVDRV_STATUS_IGNITION_BREAK = 1u << 18,
  OVDRV_STATUS_FIX_3D = 1u << 19,
  OVDRV_STATUS_FIX_VALID = 1u << 20,
  OVDRV_STATUS_BATTERY_SHIFT = 21,  // batteryLevel: bits 21-22
  OVDRV_STATUS_BATTERY_MASK = 3u << 21,
  OVDRV_STATUS_AUX_SHIFT = 24,  // aux: bits 24-27
  OVDRV_STATUS_AUX_MASK = 0xFu << 24,
};

struct OVDRV_Point_t {
  int32_t event;  // event code 0-31
  uint32_t status;  // OVDRV_STATUS_* bits
  OVDRV_Time_t time;
  double latitude;  // degrees, negative = south
  double longitude;  // degrees, negative = west
  uint16_t course;  // degrees, steps of 2 (0-510)
  int16_t altitude;  // metres
  uint8_t speed;  // km/h
  int32_t counter1;  // pulse counter of input 1 (24 bits on the wire)
  uint8_t an1;  // analogue inputs, raw
  uint8_t an2;
  uint8_t an3;

  friend bool operator==(const OVDRV_Point_t&, const OVDRV_Point_t&) = default;
};

inline constexpr int OVDRV_MAX_POINTS = 400;

struct OVDRV_ReportStore_t {
  OVDRV_Point_t points[OVDRV_MAX_POINTS];
  uint16_t pointCount;
  uint8_t columnMask;  // absent-column byte of the last block (bit 7 copied to bits 6 and 7)
  uint16_t blockIndex;  // report index of the last block's first report
  uint8_t blockCheckFailed;  // 1 when a sub-block of the last block failed its check
};
