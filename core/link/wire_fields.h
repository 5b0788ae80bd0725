#pragma once
// Number access (big-endian on the link, little-endian in firmware files) and
// the field codings shared by report records and the status block.
#include <cstddef>
#include <cstdint>

namespace orvanta {

inline uint16_t Get16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t Get24(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }
inline uint32_t Get32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline uint8_t* Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
  return p + 2;
}
inline uint8_t* Put24(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 16);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v);
  return p + 3;
}
inline uint8_t* Put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
  return p + 4;
}

inline uint32_t GetLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint8_t* PutLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
  return p + 4;
}

// Coordinate word: bit 31 = south/west; the low 31 bits are whole degrees
// followed by minutes x 100000 (554500000 = 55 degrees 45.00000 minutes).
double CoordinateToDegrees(uint32_t word);
// The nearest coordinate word for a value in degrees (for the simulated
// controller and tests); |degrees| is clamped to 180.
uint32_t DegreesToCoordinate(double degrees);

// Altitude word: bits 0-12 magnitude in metres, bit 13 set = negative,
// bits 14-15 ignored.
inline int16_t AltitudeFromWire(uint16_t word) {
  const int16_t magnitude = int16_t(word & 0x1FFF);
  return (word & 0x2000) ? int16_t(-magnitude) : magnitude;
}
inline uint16_t AltitudeToWire(int altitude) {
  const int magnitude = altitude < 0 ? -altitude : altitude;
  const uint16_t clamped = uint16_t(magnitude > 0x1FFF ? 0x1FFF : magnitude);
  return uint16_t(clamped | (altitude < 0 ? 0x2000 : 0));
}

}  // namespace orvanta
