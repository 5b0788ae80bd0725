#pragma once
// The 26-byte plain report record as the controller sends it (reply code 7),
// whose field order is also the column order of a compressed block.
#include <cstddef>
#include <cstdint>

#include "link/codec/report_point.h"

namespace orvanta {

inline constexpr size_t kWireRecordSize = 26;

struct WireRecord {
  uint8_t a = 0;  // bits 0-1 fix, bits 2-6 event, bit 7 moving
  uint8_t b = 0;  // bits 0-3 aux, bit 4 time valid, bits 5-6 battery, bit 7 ignition break
  uint32_t lat = 0;  // coordinate words
  uint32_t lon = 0;
  uint32_t time = 0;  // controller seconds
  uint16_t alt = 0;  // altitude word
  uint8_t courseHalf = 0;  // course / 2
  uint8_t speed = 0;  // km/h
  uint32_t counter = 0;  // 24 bits
  uint8_t an3 = 0;
  uint8_t an2 = 0;
  uint8_t an1 = 0;
  uint8_t c = 0;  // bits 0-4 outputs, bit 5 antenna open, bit 6 antenna short, bit 7 SIM fault
  uint8_t d = 0;  // bits 0-4 inputs, bit 5 ignition, bit 6 external power, bit 7 GSM registered

  // Reads one record; false (and *out untouched) when fewer than 26 bytes are available.
  static bool Parse(const uint8_t* bytes, size_t available, WireRecord* out);
  // Writes the 26 bytes; the counter keeps its low 24 bits.
  void Serialize(uint8_t* bytes) const;
  // The decoded report.
  ReportPoint ToPoint() const;
  // The same with `time` left zero, for callers that convert times themselves.
  ReportPoint ToPointWithoutTime() const;
  // The field of one column (kColumn*) as its plain value.
  uint32_t Column(unsigned column) const;

  friend bool operator==(const WireRecord&, const WireRecord&) = default;
};

}  // namespace orvanta
