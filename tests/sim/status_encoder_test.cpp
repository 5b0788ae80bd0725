// The status and statistics blocks the simulated controller writes, read back
// with the program's decoders.
#include "common/case_name.h"
#include "diagnostics/digit_string.h"
#include "diagnostics/status_encoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "diagnostics/digit_string.h"
#include "diagnostics/module_info.h"

using namespace orvanta;

namespace {

// A status with mostly distinct, non-zero values, so that a field lost or exchanged with another
// shows up in the comparison. The unread count, signal level and model text are left zero here
// because the decoder works them out from other fields.
ControllerStatus Typical() {
  ControllerStatus s{};
  const uint8_t version[4] = {7, 12, 3, 5};
  std::memcpy(s.version, version, 4);
  s.controllerSeconds = 718272000;
  s.an1 = 200;
  s.an2 = 61;
  s.an3 = 190;
  s.extPowerRaw = 109;
  s.batteryRaw = 101;
  s.motionSensor = true;
  s.an1Ok = true;
  s.an2Ok = false;
  s.an3Ok = true;
  s.outputs = 0x15;
  s.notCharging = true;
  s.inputs = 0x0B;
  s.ignitionOn = true;
  s.ignitionBreak = true;
  s.counter1 = 0xABCDEF;
  s.navSeconds = 718272001;
  s.navFresh = true;
  s.nav3D = true;
  s.timeFromGps = true;
  s.speedTenths = 7;
  // A whole number of 1/6000000 degree steps, 45.1234 minutes past 55 degrees, so the fraction is
  // not lost to rounding on the wire.
  s.latitude = 55.0 + 4512340 / 6000000.0;
  s.longitude = 37.5;
  s.altitude = -12;
  s.course = 358;
  s.speed = 93;
  // The read pointer is ahead of the write pointer on purpose, so that the unread count has to
  // wrap around the ring's end.
  s.readPointer = 29000;
  s.writePointer = 100;
  s.nmeaCount = 17;
  s.ubxCount = 250;
  s.gpsErrors = 0x55;
  s.gpsPower = true;
  s.antennaState = 2;
  s.gpsConfigError = 0x2A;
  s.csq = 31;
  s.berIndex = 3;
  // The low part, 64403, reads back as the version v644.03 in the model text. The high bits govern
  // which texts are decoded, so changing them also changes what the round trip returns.
  s.moduleWord = (1u << 31) | (1u << 30) | (1u << 28) | (1u << 27) | (1u << 26) | 64403u;
  std::strcpy(s.imei, "351234567890123");
  std::strcpy(s.simNumber, "79161234567");
  s.gsmFlags = 0x91;
  s.gsmFlags2 = 0x0A;
  s.flashType = 2;
  s.framOk = true;
  s.navValid = true;
  return s;
}

// Encodes and decodes one status. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value; after a failure the caller still gets a result to compare.
ControllerStatus RoundTrip(const ControllerStatus& s) {
  // Four bytes larger than the block, so the encoder has to return the size it wrote and not the
  // size of the buffer.
  uint8_t block[kStatusBlockSize + 4];
  EXPECT_EQ(EncodeStatus(s, block, sizeof block), kStatusBlockSize);
  ControllerStatus out{};
  EXPECT_EQ(DecodeStatus(&out, block, kStatusBlockSize), kStatusBlockSize);
  return out;
}

TEST(StatusEncoder, EveryFieldReadsBackAsWritten) {
  const ControllerStatus s = Typical();
  const ControllerStatus d = RoundTrip(s);
  EXPECT_EQ(0, std::memcmp(d.version, s.version, 4));
  EXPECT_EQ(d.controllerSeconds, s.controllerSeconds);
  EXPECT_EQ(d.an1, s.an1);
  EXPECT_EQ(d.an2, s.an2);
  EXPECT_EQ(d.an3, s.an3);
  EXPECT_EQ(d.extPowerRaw, s.extPowerRaw);
  EXPECT_EQ(d.batteryRaw, s.batteryRaw);
  EXPECT_EQ(d.motionSensor, s.motionSensor);
  EXPECT_EQ(d.an1Ok, s.an1Ok);
  EXPECT_EQ(d.an2Ok, s.an2Ok);
  EXPECT_EQ(d.an3Ok, s.an3Ok);
  EXPECT_EQ(d.outputs, s.outputs);
  EXPECT_EQ(d.notCharging, s.notCharging);
  EXPECT_EQ(d.inputs, s.inputs);
  EXPECT_EQ(d.ignitionOn, s.ignitionOn);
  EXPECT_EQ(d.ignitionBreak, s.ignitionBreak);
  EXPECT_EQ(d.counter1, s.counter1);
  EXPECT_EQ(d.navSeconds, s.navSeconds);
  EXPECT_EQ(d.navFresh, s.navFresh);
  EXPECT_EQ(d.nav3D, s.nav3D);
  EXPECT_EQ(d.timeFromGps, s.timeFromGps);
  EXPECT_EQ(d.speedTenths, s.speedTenths);
  EXPECT_DOUBLE_EQ(d.latitude, s.latitude);
  EXPECT_DOUBLE_EQ(d.longitude, s.longitude);
  EXPECT_EQ(d.altitude, s.altitude);
  EXPECT_EQ(d.course, s.course);
  EXPECT_EQ(d.speed, s.speed);
  EXPECT_EQ(d.readPointer, s.readPointer);
  EXPECT_EQ(d.writePointer, s.writePointer);
  // Derived from the pointers: 29124 - 29000 slots up to the ring's end plus 100 after it gives
  // 224.
  EXPECT_EQ(d.unreadCount, 224);
  EXPECT_EQ(d.nmeaCount, s.nmeaCount);
  EXPECT_EQ(d.ubxCount, s.ubxCount);
  EXPECT_EQ(d.gpsErrors, s.gpsErrors);
  EXPECT_EQ(d.gpsPower, s.gpsPower);
  EXPECT_EQ(d.antennaState, s.antennaState);
  EXPECT_EQ(d.gpsConfigError, s.gpsConfigError);
  EXPECT_EQ(d.csq, s.csq);
  // Derived from csq: -113 + 2 * 31 is -51 dBm, and the field holds the magnitude.
  EXPECT_EQ(d.signalDbm, 51);
  EXPECT_EQ(d.berIndex, s.berIndex);
  EXPECT_EQ(d.moduleWord, s.moduleWord);
  EXPECT_STREQ(d.imei, s.imei);
  EXPECT_STREQ(d.simNumber, s.simNumber);
  // Built by the decoder from the module word alone; the encoder was given no model text.
  EXPECT_STREQ(d.modelText, "Q2686 v644.03");
  EXPECT_EQ(d.gsmFlags, s.gsmFlags);
  EXPECT_EQ(d.gsmFlags2, s.gsmFlags2);
  EXPECT_EQ(d.flashType, s.flashType);
  EXPECT_EQ(d.framOk, s.framOk);
  EXPECT_TRUE(d.navValid);
}

TEST(StatusEncoder, EachGsmSecondFlagKeepsItsPlaceThroughTheSwappedBits) {
  // All 16 combinations of the four low bits are tried. If only one side swapped a pair of bits, a
  // value with just one of the two set would come back changed.
  for (uint8_t flags2 = 0; flags2 < 16; ++flags2) {
    ControllerStatus s = Typical();
    s.gsmFlags2 = flags2;
    EXPECT_EQ(RoundTrip(s).gsmFlags2, flags2);
  }
}

TEST(StatusEncoder, NoReceiverDataFillsTheNavigationBytes) {
  ControllerStatus s = Typical();
  s.navValid = false;
  uint8_t block[kStatusBlockSize];
  ASSERT_EQ(EncodeStatus(s, block, sizeof block), sizeof block);
  // Both ends are included: 17 bytes, all 0xFF, stand for missing navigation data, and the decoder
  // reports them as navValid false.
  for (int i = 25; i <= 41; ++i) EXPECT_EQ(block[i], 0xFF) << i;
  ControllerStatus d{};
  // The block still decodes as a whole, since missing navigation data is a valid state and not an
  // error.
  ASSERT_NE(DecodeStatus(&d, block, sizeof block), 0u);
  EXPECT_FALSE(d.navValid);
  EXPECT_EQ(d.counter1, s.counter1);  // the fields before still decode
}

TEST(StatusEncoder, TextsOnlyWhereTheModuleWordAnnouncesThem) {
  ControllerStatus s = Typical();
  // The source status still holds a SIM number, so its empty result below shows that the module
  // word decides what is read back, not the text itself.
  s.moduleWord = (1u << 26) | (1u << 30);  // IMEI only, model unknown
  const ControllerStatus d = RoundTrip(s);
  EXPECT_STREQ(d.imei, s.imei);
  EXPECT_STREQ(d.simNumber, "");
  EXPECT_STREQ(d.modelText, "");  // no model named
}

TEST(StatusEncoder, RefusesTooSmallBuffers) {
  uint8_t block[kStatusBlockSize];
  // One byte short is enough for a refusal, which is told by a size of 0.
  EXPECT_EQ(EncodeStatus(Typical(), block, sizeof block - 1), 0u);
  EXPECT_EQ(EncodeStats(ControllerStats{}, block, kStatsBlockSize - 1), 0u);
}

TEST(StatsEncoder, CountersReadBack) {
  // The counters all differ, and the two wide ones have four different bytes each, so exchanged
  // fields or a wrong byte order are noticed; 0xFFFF tries the top of a 16-bit counter.
  const ControllerStats s{1, 2, 3, 4, 5, 6, 0xFFFF, 0x01020304, 0xA0B0C0D0, 7};
  uint8_t block[kStatsBlockSize];
  ASSERT_EQ(EncodeStats(s, block, sizeof block), sizeof block);
  ControllerStats d{};
  ASSERT_EQ(DecodeStats(&d, block, sizeof block), sizeof block);
  // Comparing the whole struct also covers a counter added to it later.
  EXPECT_EQ(0, std::memcmp(&d, &s, sizeof s));
}

// `fieldSize` is the whole field in bytes, and `tailBytes` the part of it for the digits left over
// after the full groups of nine. `fits` is the result expected from the encoder.
struct DigitCase {
  const char* digits;
  size_t fieldSize;
  size_t tailBytes;
  bool fits;
};
// The quotes keep the case without digits visible in a failure message.
void PrintTo(const DigitCase& c, std::ostream* os) { *os << '"' << c.digits << "\" in " << c.fieldSize << " bytes"; }

class DigitString : public testing::TestWithParam<DigitCase> {};

TEST_P(DigitString, EncodesWhatFitsAndReadsBack) {
  const DigitCase& c = GetParam();
  uint8_t field[16];
  // A known filling shows whether a refused string left the field alone; the array is larger than
  // both field sizes tried, 8 and 11.
  std::memset(field, 0xAA, sizeof field);
  // A wrong verdict ends the case here, before a field that was never written could be decoded.
  ASSERT_EQ(EncodeDigitString(c.digits, field, c.fieldSize, c.tailBytes), c.fits);
  if (!c.fits) {
    EXPECT_EQ(field[0], 0xAA);  // untouched
    return;
  }
  char text[32];
  ASSERT_TRUE(DecodeDigitString(field, c.fieldSize, c.tailBytes, text, sizeof text));
  EXPECT_STREQ(text, c.digits);
}

// Three tail bytes hold up to 16777215, enough for any six digits but not for 99999999; two hold
// up to 65535, so 99999 is refused. The last case is as long as the IMEI in the first and fails
// only for its letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitString,
    testing::Values(DigitCase{"351234567890123", 8, 3, true},     // an IMEI: one group, six digits in 3 bytes
                    DigitCase{"000000000012345", 8, 3, true},     // leading zeros survive
                    DigitCase{"79161234567", 11, 2, true},        // a SIM number: two digits in 2 bytes
                    DigitCase{"123456789", 11, 2, true},          // exactly one group, no tail
                    DigitCase{"", 8, 3, true},                    // no digits
                    DigitCase{"12345678999999999", 8, 3, false},  // eight tail digits exceed 3 bytes
                    DigitCase{"12345678999999", 11, 2, false},    // 99999 needs more than 2 bytes
                    DigitCase{"3512345678901234567", 8, 3, false},  // two groups do not fit 8 bytes
                    DigitCase{"35123456789012x", 8, 3, false}),  // not a digit
    [](const auto& info) { return testutil::NumberedName(info.index, info.param.digits); });

}  // namespace
