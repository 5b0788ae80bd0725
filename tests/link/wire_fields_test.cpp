#include "link/wire_fields.h"

#include <gtest/gtest.h>

namespace {
TEST(WireFields, CoordinateCoding) {
  EXPECT_DOUBLE_EQ(OVDRV_CoordinateToDegrees(0xA10CFFA0u), -55.75);
  EXPECT_NEAR(OVDRV_CoordinateToDegrees(554512340u), 55.752057, 1e-6);
  EXPECT_EQ(OVDRV_DegreesToCoordinate(-55.75), 0xA10CFFA0u);
  EXPECT_EQ(OVDRV_DegreesToCoordinate(OVDRV_CoordinateToDegrees(374512345u)), 374512345u);
  EXPECT_EQ(OVDRV_DegreesToCoordinate(36.9999999999), 370000000u);
}

TEST(WireFields, AltitudeCoding) {
  EXPECT_EQ(OVDRV_AltitudeFromWire(0x2064), -100);
  EXPECT_EQ(OVDRV_AltitudeFromWire(0xC064), 100);
  EXPECT_EQ(OVDRV_AltitudeFromWire(0x200C), -12);
  EXPECT_EQ(OVDRV_AltitudeToWire(-100), 0x2064);
}

TEST(WireFields, BigEndianAccess) {
  uint8_t b[4];
  OVDRV_Put32(b, 0x01020304u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(OVDRV_Get32(b), 0x01020304u);
  EXPECT_EQ(OVDRV_Get24(b), 0x010203u);
  EXPECT_EQ(OVDRV_Get16(b + 2), 0x0304);
}
}  // namespace
