#include "link/crc.h"

#include <boost/crc.hpp>

namespace {
// Table-driven Boost.CRC engines with the parameters of each variant.
using Crc16Xmodem = boost::crc_optimal<16, 0x1021, 0x0000, 0x0000, false, false>;
using Crc32Mpeg2 = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0x00000000, false, false>;
using Crc32IsoHdlc = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, true, true>;
using Crc8 = boost::crc_optimal<8, 0x07, 0x00, 0x00, false, false>;

template <class Engine>
auto Run(Engine engine, const uint8_t* data, size_t count) {
  if (count != 0) engine.process_bytes(data, count);
  return engine.checksum();
}
}  // namespace

uint16_t OVDRV_Crc16(const uint8_t* data, size_t count) { return OVDRV_Crc16Continue(0, data, count); }

uint16_t OVDRV_Crc16Continue(uint16_t crc, const uint8_t* data, size_t count) {
  return Run(Crc16Xmodem(crc), data, count);
}

uint32_t OVDRV_Crc32Msb(const uint8_t* data, size_t count) { return Run(Crc32Mpeg2(), data, count); }

uint32_t OVDRV_Crc32(const uint8_t* data, size_t count) { return Run(Crc32IsoHdlc(), data, count); }

uint8_t OVDRV_Crc8(const uint8_t* data, size_t count) { return Run(Crc8(), data, count); }
