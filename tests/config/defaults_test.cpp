/*
 * Checks which parts of a configuration record SetDefaults writes, which bits it keeps and when it
 * refuses to write at all. The parameterised test fills a record with one byte value, keeps a
 * copy, applies the built-in defaults and compares the result with expected values or with the
 * copy. The remaining tests pass their own ConfigDefaults: fitting values must land in the record,
 * and a single unfitting one must leave it untouched.
 */
#include "config/defaults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "config/field_groups.h"
#include "config/text_fields.h"
#include "filled_record.h"

using namespace orvanta;

namespace {

class Defaults : public ::testing::TestWithParam<uint8_t> {};

// Starting from all-zero and all-one records shows both what is set and what
// is left alone.
TEST_P(Defaults, SetsTheCoveredFieldsAndLeavesTheRest) {
  const DeviceConfig before = Filled(GetParam());
  DeviceConfig cfg = before;
  ASSERT_TRUE(SetDefaults(&cfg));

  EXPECT_EQ(FormatServerIp(cfg), "127.0.0.1");
  EXPECT_EQ(cfg.serverPort, 0);
  EXPECT_EQ(cfg.gprsSession, 0);
  // The expected texts come from a default-constructed ConfigDefaults, so changing a built-in text
  // needs no change here.
  const ConfigDefaults builtIn;
  EXPECT_EQ(GetText(cfg, GprsTextField::Apn), builtIn.apn);
  EXPECT_EQ(GetText(cfg, GprsTextField::Login), builtIn.login);
  EXPECT_EQ(GetText(cfg, GprsTextField::Password), builtIn.password);
  EXPECT_EQ(FormatSimPin(cfg), builtIn.simPin);
  EXPECT_EQ(builtIn.simPin.size(), 4u);
  // The whole word is compared: three values of 4, three bits apart, give 0x49000, and every other
  // bit must be cleared even when the record began as all ones.
  EXPECT_EQ(cfg.voice, 4u << 10 | 4u << 13 | 4u << 16);

  // The OR is zero only if each of its fields is zero.
  EXPECT_EQ(cfg.sms1Distance | cfg.sms1Period | cfg.sms2Distance | cfg.sms2Period, 0);
  // The mask names the bits that survive, here 14 and 15. Only the all-ones record proves that
  // they are kept, since from zeros both sides are 0 anyway.
  EXPECT_EQ(cfg.sms1Events, before.sms1Events & 0xC000);
  EXPECT_EQ(cfg.sms2Events, before.sms2Events & 0xC000);
  EXPECT_EQ(cfg.sms, before.sms & 0x1F);
  EXPECT_EQ(cfg.log, before.log & 0x0007C000);
  EXPECT_EQ(cfg.logDistance | cfg.logMaxPeriod | cfg.logMinPeriod | cfg.logCounter1, 0);
  EXPECT_EQ(cfg.zeroSpeed | cfg.logCourse | cfg.logSpeed, 0);
  EXPECT_EQ(cfg.anValue[0] | cfg.anValue[1] | cfg.anValue[2], 0);
  EXPECT_EQ(cfg.Hw_Mode, before.Hw_Mode & 0x3FFFF000);

  // Not covered by the defaults: byte for byte as before.
  EXPECT_EQ(std::memcmp(cfg.hangUpNumber, before.hangUpNumber, 8), 0);
  EXPECT_EQ(cfg.flags, before.flags);
  EXPECT_EQ(std::memcmp(cfg.smsCenter, before.smsCenter, 24), 0);  // three numbers
  EXPECT_EQ(cfg.gprsOmit, before.gprsOmit);
  EXPECT_EQ(cfg.unused159, before.unused159);
}

INSTANTIATE_TEST_SUITE_P(StartingRecords, Defaults, ::testing::Values(0x00, 0xFF),
                         [](const auto& info) { return std::string(info.param == 0 ? "Zeros" : "Ones"); });

TEST(DefaultsSettings, CallerValuesReplaceTheBuiltInOnes) {
  DeviceConfig cfg{};
  ConfigDefaults mine{.apn = "apn.operator", .login = "", .password = "pw", .simPin = "9876"};
  ASSERT_TRUE(SetDefaults(&cfg, mine));
  EXPECT_EQ(GetText(cfg, GprsTextField::Apn), "apn.operator");
  EXPECT_EQ(GetText(cfg, GprsTextField::Login), "");  // an empty default leaves the field empty
  EXPECT_EQ(GetText(cfg, GprsTextField::Password), "pw");
  // Each PIN digit takes four bits from the top down, and the unused places hold F: "9876" becomes
  // 0x9876FFFF.
  EXPECT_EQ(cfg.simPin, 0x9876FFFFu);
}

TEST(DefaultsSettings, UnfittingValuesAreRefusedWithoutChanges) {
  // Each entry spoils one field and leaves the others at their built-in values, so that field
  // alone causes the refusal. Nine digits cannot fit the eight places of `simPin`.
  const ConfigDefaults bad[] = {
      {.apn = std::string(33, 'a')},
      {.login = std::string(21, 'l')},
      {.password = std::string(21, 'p')},
      {.simPin = "12a4"},
      {.simPin = "123456789"},
  };
  for (const ConfigDefaults& d : bad) {
    DeviceConfig cfg = Filled(0x33);
    const DeviceConfig before = cfg;
    EXPECT_FALSE(SetDefaults(&cfg, d));
    // Comparing the whole record also catches a partial write, such as an APN stored before the
    // PIN is refused.
    EXPECT_EQ(std::memcmp(&cfg, &before, sizeof cfg), 0);
  }
}

}  // namespace
