/*
 * Checks four CRC routines against known values, on empty input and, for the 16-bit one, in pieces
 * and against a slower reference. The last test pins the property that data followed by its own
 * CRC gives zero.
 */
#include "link/crc.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace orvanta;

namespace {
const uint8_t* Check() { return reinterpret_cast<const uint8_t*>("123456789"); }

// Check values of the CRC catalogue over "123456789".
TEST(Crc, CatalogueCheckValues) {
  EXPECT_EQ(Crc16(Check(), 9), 0x31C3);
  EXPECT_EQ(Crc32Msb(Check(), 9), 0x0376E6E7u);
  EXPECT_EQ(Crc32(Check(), 9), 0xCBF43926u);
  EXPECT_EQ(Crc8(Check(), 9), 0xF4);
}

TEST(Crc, EmptyInput) {
  EXPECT_EQ(Crc16(nullptr, 0), 0);
  EXPECT_EQ(Crc32Msb(nullptr, 0), 0xFFFFFFFFu);
  // Crc32 inverts its result, which turns the all-ones start into 0; Crc32Msb does not and returns
  // the start value.
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

TEST(Crc, Crc16ContinuesAcrossPieces) {
  EXPECT_EQ(Crc16Continue(Crc16(Check(), 4), Check() + 4, 5), Crc16(Check(), 9));
}

TEST(Crc, FastCrc16AgreesWithTheReferenceAtEveryLengthAndStart) {
  uint8_t data[64];
  for (int i = 0; i < 64; ++i) data[i] = uint8_t(i * 151 + 7);
  // Covers lengths 0 to 64, so short tails as well as long runs are compared.
  for (size_t n = 0; n <= sizeof data; ++n)
    for (const uint16_t init : {0x0000, 0x1D0F, 0xFFFF})
      ASSERT_EQ(Crc16Continue(init, data, n), Crc16Reference(init, data, n)) << n << " " << init;
}

// The receiver checks by running the CRC over data plus stored big-endian CRC and expecting 0.
TEST(Crc, DataFollowedByStoredCrcGivesZero) {
  uint8_t buf[13];
  std::memcpy(buf, Check(), 9);
  const uint16_t c16 = Crc16(buf, 9);
  buf[9] = uint8_t(c16 >> 8);
  buf[10] = uint8_t(c16);
  EXPECT_EQ(Crc16(buf, 11), 0);

  const uint32_t c32 = Crc32Msb(buf, 9);
  // Overwrites the CRC-16 stored at 9 and 10, so buf holds the nine data bytes and four CRC bytes,
  // highest first.
  for (int i = 0; i < 4; ++i) buf[9 + i] = uint8_t(c32 >> (24 - 8 * i));
  EXPECT_EQ(Crc32Msb(buf, 13), 0u);

  uint8_t rec[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0};
  rec[14] = Crc8(rec, 14);
  EXPECT_EQ(Crc8(rec, 15), 0);
}
}  // namespace
