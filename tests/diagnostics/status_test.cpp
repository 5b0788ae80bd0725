#include "diagnostics/status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/wire_fields.h"

using namespace orvanta;

namespace {

// A status block with a distinct, known value in every field.
class StatusBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(b, 0, sizeof b);
    b[0] = 0;
    b[1] = 73;
    const uint8_t version[4] = {15, 2, 3, 4};
    std::memcpy(b + 2, version, 4);
    Put32(b + 6, 86400 + 3600);  // 29/07/2001 01:00
    b[10] = 10, b[11] = 11, b[12] = 12;
    b[13] = 200, b[14] = 100;
    b[15] = 0x05;  // motion, AN2 fault
    b[16] = 0x35;  // OUT1, OUT3, OUT5, not charging
    b[17] = 0xE3;  // IN1, IN2, ignition on, ignition break (bit 6 carries nothing)
    Put24(b + 18, 0x123456);
    Put32(b + 21, 2 * 86400);
    b[25] = 0xAF;  // fresh, 3D, from GPS, bit 3 ignored, tenths 10
    Put32(b + 26, 554512340);
    Put32(b + 30, 0x80000000u | 374512345);
    b[34] = 0x20, b[35] = 0x0C;  // -12 m
    b[36] = 100;
    b[37] = 55;
    Put16(b + 38, 29000);
    Put16(b + 40, 100);
    b[42] = 1, b[43] = 2;
    b[44] = 0x85;  // 5 errors, receiver powered
    b[45] = 0x3E;  // antenna short circuit, configuration error 8
    b[46] = 31;
    b[47] = 3;
    Put32(b + 48, 0xDC000000u | 12345);  // bits 31, 30, 28, 27, 26
    // IMEI 354123456789012: one group of nine, six more from three bytes.
    b[52] = 15;
    Put32(b + 53, 354123456);
    Put24(b + 57, 789012);
    // SIM number 79001234567: one group, two more from two bytes.
    b[60] = 11;
    Put32(b + 61, 790012345);
    Put16(b + 65, 67);
    b[71] = 0x06;  // GSM word high byte: bits 1 and 2
    b[72] = 0x91;
    b[73] = 0x06;  // M25PE80, FRAM good
    b[74] = 0xEE;  // not read
  }

  size_t Decode() { return DecodeStatus(&s, b, sizeof b); }

  uint8_t b[75];
  ControllerStatus s{};
};

TEST_F(StatusBlock, DecodesEveryField) {
  ASSERT_EQ(Decode(), 75u);
  EXPECT_EQ(std::vector<uint8_t>(s.version, s.version + 4), (std::vector<uint8_t>{15, 2, 3, 4}));
  EXPECT_EQ(s.controllerTime, (ControllerTime{2001, 7, 29, 1, 0, 0}));
  EXPECT_EQ(s.navTime, (ControllerTime{2001, 7, 30, 0, 0, 0}));
  EXPECT_EQ(s.an1 + s.an2 + s.an3, 33);
  EXPECT_EQ(s.extPowerRaw, 200);
  EXPECT_NEAR(ExtPowerVolts(s.extPowerRaw), 25.390625, 1e-9);
  EXPECT_NEAR(BatteryVolts(s.batteryRaw), 3.90625, 1e-9);
  EXPECT_TRUE(s.motionSensor);
  EXPECT_TRUE(s.an1Ok);
  EXPECT_FALSE(s.an2Ok);
  EXPECT_TRUE(s.an3Ok);
  EXPECT_EQ(s.outputs, 0x15);
  EXPECT_TRUE(s.notCharging);
  EXPECT_EQ(s.inputs, 0x03);
  EXPECT_TRUE(s.ignitionOn);
  EXPECT_TRUE(s.ignitionBreak);
  EXPECT_EQ(s.counter1, 0x123456u);
  EXPECT_TRUE(s.navFresh);
  EXPECT_TRUE(s.nav3D);
  EXPECT_TRUE(s.timeFromGps);
  EXPECT_EQ(s.speedTenths, 10);
  EXPECT_NEAR(s.latitude, 55.752057, 1e-6);
  EXPECT_NEAR(s.longitude, -37.752057, 1e-6);
  EXPECT_EQ(s.altitude, -12);
  EXPECT_EQ(s.course, 200);
  EXPECT_EQ(s.speed, 55);
  EXPECT_EQ(s.readPointer, 29000);
  EXPECT_EQ(s.writePointer, 100);
  EXPECT_EQ(s.unreadCount, 224);
  EXPECT_EQ(s.nmeaCount, 1);
  EXPECT_EQ(s.ubxCount, 2);
  EXPECT_EQ(s.gpsErrors, 5);
  EXPECT_TRUE(s.gpsPower);
  EXPECT_EQ(s.antennaState, 2);
  EXPECT_EQ(s.gpsConfigError, 8);
  EXPECT_EQ(s.signalDbm, 51);
  EXPECT_FLOAT_EQ(s.berPercent, 1.13f);
  EXPECT_EQ(s.moduleType, kModuleQ2686);
  EXPECT_STREQ(s.modelText, "Q2686 v123.45");
  EXPECT_STREQ(s.imei, "354123456789012");
  EXPECT_STREQ(s.simNumber, "79001234567");
  EXPECT_EQ(s.gsmFlags, 0x91);
  EXPECT_EQ(s.gsmFlags2, 0x0A);  // bits 1 and 2 of the byte become bits 1 and 3
  EXPECT_EQ(s.flashType, 2);
  EXPECT_TRUE(s.framOk);
  EXPECT_TRUE(s.navValid);
}

TEST_F(StatusBlock, GsmFlags2SwapsTheMiddleBits) {
  const struct {
    uint8_t high;
    uint8_t flags2;
  } cases[] = {{0x01, 0x01}, {0x02, 0x02}, {0x04, 0x08}, {0x08, 0x04}, {0xF0, 0x00}, {0xFF, 0x0F}};
  for (const auto& c : cases) {
    b[71] = c.high;
    ASSERT_EQ(Decode(), 75u);
    EXPECT_EQ(s.gsmFlags2, c.flags2) << int(c.high);
  }
}

TEST_F(StatusBlock, SignalAndErrorRateTables) {
  const struct {
    uint8_t csq;
    uint8_t dbm;
  } signal[] = {{0, 113}, {1, 111}, {31, 51}, {32, 255}, {99, 255}, {255, 255}};
  for (const auto& c : signal) {
    b[46] = c.csq;
    ASSERT_EQ(Decode(), 75u);
    EXPECT_EQ(s.signalDbm, c.dbm) << int(c.csq);
  }
  const float percent[] = {0.14f, 0.28f, 0.57f, 1.13f, 2.26f, 4.53f, 9.05f, 18.1f};
  for (uint8_t index = 0; index < 10; ++index) {
    b[47] = index;
    ASSERT_EQ(Decode(), 75u);
    EXPECT_FLOAT_EQ(s.berPercent, index < 8 ? percent[index] : 255.0f) << int(index);
  }
}

TEST_F(StatusBlock, UnreadCountWrapsAroundTheRing) {
  const struct {
    uint16_t read, write, unread;
  } cases[] = {{29000, 100, 224}, {100, 29000, 28900}, {5, 5, 0}, {0, 29123, 29123}, {29123, 0, 1}};
  for (const auto& c : cases) {
    Put16(b + 38, c.read);
    Put16(b + 40, c.write);
    ASSERT_EQ(Decode(), 75u);
    EXPECT_EQ(s.unreadCount, c.unread) << c.read << " " << c.write;
  }
}

TEST_F(StatusBlock, NavigationAllFFClearsNavValidOnly) {
  std::memset(b + 25, 0xFF, 17);
  ASSERT_EQ(Decode(), 75u);
  EXPECT_FALSE(s.navValid);
  EXPECT_EQ(s.counter1, 0x123456u);  // the rest is still decoded
  EXPECT_EQ(s.nmeaCount, 1);
  EXPECT_STREQ(s.imei, "354123456789012");
  // One byte of the range differing is enough.
  b[41] = 0xFE;
  ASSERT_EQ(Decode(), 75u);
  EXPECT_TRUE(s.navValid);
}

TEST_F(StatusBlock, ModuleWordDecidesTheModuleTexts) {
  struct ModuleCase {
    uint32_t word;
    uint8_t type;
    const char* model;
    const char* imei;
    const char* sim;
  };
  // Module information without bit 31 names no model: the type an earlier
  // status set stays.
  constexpr uint8_t kEarlier = kModuleQ2406;
  const ModuleCase cases[] = {
      {0x00000000, kModuleUnknown, "?", "?", "?"},
      {0xDB000001, kModuleUnknown, "?", "?", "?"},  // everything but bit 26
      {0x04000000, kEarlier, "", "", ""},
      {0x44000000, kEarlier, "", "354123456789012", ""},
      {0x0C000000, kEarlier, "", "", "79001234567"},
      {0x84000001 | 98765, kModuleQ2406, "Q2406 v987.65", "", ""},
      {0x84000000, kModuleUnsupported, "Unsupported!", "", ""},
      {0x94000000 | 7, kModuleQ2686, "Q2686 v000.07", "", ""},
      // A first value above 9 gives the character past '9'.
      {0x94000000 | 103456, kModuleQ2686, "Q2686 v:34.56", "", ""},
  };
  for (const ModuleCase& c : cases) {
    std::memset(s.modelText, 'x', sizeof s.modelText - 1);  // texts are cleared first
    s.moduleType = kEarlier;
    Put32(b + 48, c.word);
    ASSERT_EQ(Decode(), 75u);
    EXPECT_EQ(s.moduleType, c.type) << std::hex << c.word;
    EXPECT_STREQ(s.modelText, c.model) << std::hex << c.word;
    EXPECT_STREQ(s.imei, c.imei) << std::hex << c.word;
    EXPECT_STREQ(s.simNumber, c.sim) << std::hex << c.word;
  }
}

TEST_F(StatusBlock, DigitStringsStayWithinTheirFields) {
  struct DigitCase {
    uint8_t imeiCount;
    uint8_t simCount;
    const char* imei;
    const char* sim;
  };
  Put32(b + 53, 0xFFFFFFFF);  // not below 10^9: its low nine digits
  Put24(b + 57, 0xFFFFFF);    // 16777215
  Put32(b + 61, 123456789);
  Put32(b + 65, 987654321);
  Put16(b + 69, 0xFFFF);      // 65535
  const DigitCase cases[] = {
      {0, 0, "", ""},
      {3, 3, "215", "883"},   // a final number keeps exactly n digits
      {9, 9, "294967295", "123456789"},
      {17, 24, "29496729516777215", "123456789987654321065535"},
      {17, 25, "29496729516777215", ""},  // more than the text's 24 characters
      {18, 27, "", ""},       // would need more bytes than the field has
      {255, 255, "", ""},
  };
  for (const DigitCase& c : cases) {
    b[52] = c.imeiCount;
    b[60] = c.simCount;
    ASSERT_EQ(Decode(), 75u);
    EXPECT_STREQ(s.imei, c.imei) << int(c.imeiCount);
    EXPECT_STREQ(s.simNumber, c.sim) << int(c.simCount);
  }
}

// The head decides whether and how far an item is read.
TEST_F(StatusBlock, HeadChecks) {
  struct HeadCase {
    uint8_t result;
    uint8_t length;
    size_t available;
    size_t returned;
    bool decoded;
  };
  const HeadCase cases[] = {
      {0, 73, 75, 75, true},
      {1, 73, 75, 75, true},
      {1, 73, 200, 75, true},   // bytes of following items are not touched
      {0, 80, 82, 82, true},    // a longer item is skipped as a whole
      {0, 73, 74, 0, false},    // length exceeds what follows
      {0, 72, 75, 0, false},    // too short for the fixed layout
      {0, 0, 2, 0, false},
      {2, 40, 42, 42, false},   // failure result: skipped
      {2, 40, 200, 42, false},
      {2, 40, 41, 0, false},
      {255, 0, 2, 2, false},
      {0, 73, 1, 0, false},     // no room for the head
      {0, 73, 0, 0, false},
  };
  for (const HeadCase& c : cases) {
    std::vector<uint8_t> block(std::max<size_t>(c.available, 2), 0);
    std::memcpy(block.data(), b, std::min(block.size(), sizeof b));
    block[0] = c.result;
    block[1] = c.length;
    ControllerStatus status{};
    status.counter1 = 7;
    EXPECT_EQ(DecodeStatus(&status, block.data(), c.available), c.returned)
        << int(c.result) << "/" << int(c.length) << "/" << c.available;
    EXPECT_EQ(status.counter1, c.decoded ? 0x123456u : 7u)
        << int(c.result) << "/" << int(c.length) << "/" << c.available;
  }
  EXPECT_EQ(DecodeStatus(&s, nullptr, 75), 0u);
}

TEST(StatsBlock, DecodesCountersAndChecksHead) {
  uint8_t b[28];
  b[0] = 1;
  b[1] = 26;
  for (int i = 0; i < 7; ++i) Put16(b + 2 + 2 * i, uint16_t(0x0101 * (i + 1)));
  Put32(b + 16, 0x10203040);
  Put32(b + 20, 0xFFFFFFFF);
  Put32(b + 24, 12345);
  ControllerStats st{};
  ASSERT_EQ(DecodeStats(&st, b, sizeof b), 28u);
  EXPECT_EQ(st.smsIn, 0x0101);
  EXPECT_EQ(st.smsDecoded, 0x0202);
  EXPECT_EQ(st.smsOut, 0x0303);
  EXPECT_EQ(st.powerUps, 0x0404);
  EXPECT_EQ(st.resets, 0x0505);
  EXPECT_EQ(st.simChanges, 0x0606);
  EXPECT_EQ(st.authErrors, 0x0707);
  EXPECT_EQ(st.operatingTime, 0x10203040u);
  EXPECT_EQ(st.gprsIn, 0xFFFFFFFFu);
  EXPECT_EQ(st.gprsOut, 12345u);

  const ControllerStats before = st;
  EXPECT_EQ(DecodeStats(&st, b, 27), 0u);  // truncated
  b[0] = 2;
  EXPECT_EQ(DecodeStats(&st, b, sizeof b), 28u);  // skipped, values kept
  b[0] = 0;
  b[1] = 25;
  EXPECT_EQ(DecodeStats(&st, b, sizeof b), 0u);  // too short for the layout
  EXPECT_EQ(std::memcmp(&st, &before, sizeof st), 0);
}

}  // namespace
