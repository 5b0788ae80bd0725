#pragma once
// The four checksums of the controller link and of firmware files.
#include <cstddef>
#include <cstdint>

namespace orvanta {

// CRC-16/XMODEM (poly 0x1021, init 0): frame checksum and report sub-block check.
uint16_t Crc16(const uint8_t* data, size_t count);
uint16_t Crc16Continue(uint16_t crc, const uint8_t* data, size_t count);
// The same computed byte by byte by Boost.CRC, the reference of the tests.
uint16_t Crc16Reference(uint16_t crc, const uint8_t* data, size_t count);

// CRC-32/MPEG-2 (poly 0x04C11DB7, init 0xFFFFFFFF, not reflected, no final XOR):
// payload integrity and authorization frames.
uint32_t Crc32Msb(const uint8_t* data, size_t count);

// CRC-32/ISO-HDLC (the zlib CRC): firmware file header.
uint32_t Crc32(const uint8_t* data, size_t count);

// CRC-8 (poly 0x07, init 0): the 15-byte log records of reply code 23.
uint8_t Crc8(const uint8_t* data, size_t count);

}  // namespace orvanta
