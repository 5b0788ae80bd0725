// The plain 26-byte record: field offsets and the conversion to a report.
#include "link/codec/wire_record.h"

#include <gtest/gtest.h>

#include <array>

using namespace orvanta;

namespace {

// A record with a distinct value in every field.
constexpr std::array<uint8_t, 26> kRecord = {
    0x5E,                    // A: fix 2 (valid), event 23, not moving
    0x2B,                    // B: aux 11, battery 1
    0xA1, 0x0C, 0xFF, 0xA0,  // latitude -55.75
    0x16, 0x52, 0x7B, 0x10,  // longitude 37 degrees 45.04208 minutes
    0x01, 0xE1, 0x33, 0x80,  // time 31536000: 2002-07-28 00:00:00
    0x20, 0x64,              // altitude -100
    0xFF,                    // course 510
    0x3C,                    // speed 60
    0x12, 0x34, 0x56,        // counter
    0x03, 0x02, 0x01,        // an3, an2, an1
    0x15,                    // C: out1, out3, out5
    0x0A,                    // D: in2, in4
};

TEST(WireRecord, ReadsEveryFieldAtItsOffset) {
  WireRecord r;
  ASSERT_TRUE(WireRecord::Parse(kRecord.data(), kRecord.size(), &r));
  const ReportPoint p = r.ToPoint();
  EXPECT_EQ(p.event, 23);
  EXPECT_DOUBLE_EQ(p.latitude, -55.75);
  EXPECT_EQ(r.lon, 0x16527B10u);
  EXPECT_EQ(p.time, (ControllerTime{2002, 7, 28, 0, 0, 0}));
  EXPECT_EQ(p.altitude, -100);
  EXPECT_EQ(p.course, 510);
  EXPECT_EQ(p.speed, 60);
  EXPECT_EQ(p.counter1, 0x123456);
  EXPECT_EQ(p.an3, 3);
  EXPECT_EQ(p.an2, 2);
  EXPECT_EQ(p.an1, 1);
  EXPECT_EQ(p.status & 0x1Fu, 0x0Au);  // inputs from D
  EXPECT_EQ((p.status >> 5) & 0x1Fu, 0x15u);  // outputs from C

  std::array<uint8_t, 26> back{};
  r.Serialize(back.data());
  EXPECT_EQ(back, kRecord);
}

TEST(WireRecord, RefusesShortInput) {
  WireRecord r;
  r.speed = 9;
  EXPECT_FALSE(WireRecord::Parse(kRecord.data(), 25, &r));
  EXPECT_EQ(r.speed, 9);
}

// Each single wire bit and the status bit (or event bit) it becomes.
struct BitCase {
  int byte;  // 0 = A, 1 = B, 24 = C, 25 = D
  int bit;
  uint32_t status;
};

const BitCase kBits[] = {
    {25, 0, kStatusIn1}, {25, 4, kStatusIn1 << 4},
    {24, 0, kStatusOut1}, {24, 4, kStatusOut1 << 4},
    {0, 7, kStatusMoving}, {1, 4, kStatusTimeValid},
    {24, 7, kStatusSimFault}, {24, 6, kStatusGpsAntShort},
    {24, 5, kStatusGpsAntOpen}, {25, 7, kStatusGsmRegistered},
    {25, 6, kStatusExtPower}, {25, 5, kStatusIgnition},
    {1, 7, kStatusIgnitionBreak}, {0, 0, kStatusFix3d},
    {0, 1, kStatusFixValid}, {1, 5, 1u << 21}, {1, 6, 1u << 22},
    {1, 0, 1u << 24}, {1, 3, 1u << 27},
    {0, 2, 0}, {0, 6, 0},  // event bits touch no status bit
};

TEST(WireRecord, MapsEachStatusBit) {
  for (const BitCase& c : kBits) {
    std::array<uint8_t, 26> bytes{};
    bytes[size_t(c.byte)] = uint8_t(1u << c.bit);
    WireRecord r;
    ASSERT_TRUE(WireRecord::Parse(bytes.data(), bytes.size(), &r));
    EXPECT_EQ(r.ToPoint().status, c.status) << "byte " << c.byte << " bit " << c.bit;
  }
}

TEST(WireRecord, EventIsBits2To6OfA) {
  std::array<uint8_t, 26> bytes{};
  bytes[0] = 0xFF;
  WireRecord r;
  ASSERT_TRUE(WireRecord::Parse(bytes.data(), bytes.size(), &r));
  EXPECT_EQ(r.ToPoint().event, 31);
  // Everything set on the wire still leaves bit 23 and bits 28-31 clear.
  bytes.fill(0xFF);
  ASSERT_TRUE(WireRecord::Parse(bytes.data(), bytes.size(), &r));
  EXPECT_EQ(r.ToPoint().status, 0x0F7FFFFFu);
}

}  // namespace
