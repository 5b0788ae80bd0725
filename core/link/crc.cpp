#include "link/crc.h"

#include <boost/crc.hpp>

namespace orvanta {

namespace {
// Table-driven Boost.CRC engines with the parameters of each variant.
using Crc16Xmodem = boost::crc_optimal<16, 0x1021, 0x0000, 0x0000, false, false>;
using Crc32Mpeg2 = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0x00000000, false, false>;
using Crc32IsoHdlc = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, true, true>;
using Crc8Engine = boost::crc_optimal<8, 0x07, 0x00, 0x00, false, false>;

// CRC-16/XMODEM four bytes at a time: the report decoder runs it over every
// decoded column, where the byte-at-a-time table of Boost.CRC is bound by its
// one-byte dependency chain. Table k holds the register after a byte value
// followed by k zero bytes; the tests check the result against Boost.CRC.
struct Crc16Slices {
  uint16_t t[4][256];
  constexpr Crc16Slices() : t() {
    for (int v = 0; v < 256; ++v) {
      uint16_t c = uint16_t(v << 8);
      for (int bit = 0; bit < 8; ++bit) c = uint16_t(c & 0x8000 ? (c << 1) ^ 0x1021 : c << 1);
      t[0][v] = c;
    }
    for (int k = 1; k < 4; ++k)
      for (int v = 0; v < 256; ++v) t[k][v] = uint16_t(t[k - 1][v] << 8 ^ t[0][t[k - 1][v] >> 8]);
  }
};
constexpr Crc16Slices kCrc16;

template <class Engine>
auto Run(Engine engine, const uint8_t* data, size_t count) {
  if (count != 0) engine.process_bytes(data, count);
  return engine.checksum();
}
}  // namespace

uint16_t Crc16(const uint8_t* data, size_t count) { return Crc16Continue(0, data, count); }

uint16_t Crc16Continue(uint16_t crc, const uint8_t* data, size_t count) {
  const auto& t = kCrc16.t;
  for (; count >= 4; count -= 4, data += 4)
    crc = uint16_t(t[3][(crc >> 8) ^ data[0]] ^ t[2][(crc & 0xFF) ^ data[1]] ^ t[1][data[2]] ^ t[0][data[3]]);
  for (; count > 0; --count, ++data) crc = uint16_t(crc << 8 ^ t[0][(crc >> 8) ^ *data]);
  return crc;
}

uint16_t Crc16Reference(uint16_t crc, const uint8_t* data, size_t count) {
  return Run(Crc16Xmodem(crc), data, count);
}

uint32_t Crc32Msb(const uint8_t* data, size_t count) { return Run(Crc32Mpeg2(), data, count); }

uint32_t Crc32(const uint8_t* data, size_t count) { return Run(Crc32IsoHdlc(), data, count); }

uint8_t Crc8(const uint8_t* data, size_t count) { return Run(Crc8Engine(), data, count); }

}  // namespace orvanta
