/*
 * Checks the conversions between wire integers and degrees, metres or big-endian bytes, using
 * fixed values in both directions.
 */
#include "link/wire_fields.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
TEST(WireFields, CoordinateCoding) {
  // The decimal digits are degrees and minutes and the top bit is the sign: 0x210CFFA0 is
  // 554500000, read as 55 degrees 45.00000 minutes, which is 55.75.
  EXPECT_DOUBLE_EQ(CoordinateToDegrees(0xA10CFFA0u), -55.75);
  EXPECT_NEAR(CoordinateToDegrees(554512340u), 55.752057, 1e-6);
  EXPECT_EQ(DegreesToCoordinate(-55.75), 0xA10CFFA0u);
  EXPECT_EQ(DegreesToCoordinate(CoordinateToDegrees(374512345u)), 374512345u);
  // The minutes round up to 60.00000 and must carry into the degrees, giving 37 and 0 instead of
  // 36 and 60.
  EXPECT_EQ(DegreesToCoordinate(36.9999999999), 370000000u);
}

TEST(WireFields, AltitudeCoding) {
  EXPECT_EQ(AltitudeFromWire(0x2064), -100);
  // 0x64 is 100, and bit 0x2000 is the sign. It is clear here, and the two higher bits don't
  // affect the result.
  EXPECT_EQ(AltitudeFromWire(0xC064), 100);
  EXPECT_EQ(AltitudeFromWire(0x200C), -12);
  EXPECT_EQ(AltitudeToWire(-100), 0x2064);
}

TEST(WireFields, BigEndianAccess) {
  uint8_t b[4];
  Put32(b, 0x01020304u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(Get32(b), 0x01020304u);
  EXPECT_EQ(Get24(b), 0x010203u);
  EXPECT_EQ(Get16(b + 2), 0x0304);
}
}  // namespace
