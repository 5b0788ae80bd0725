/*
 * Checks that a configuration record can be turned into a list of named text values and that two
 * records can be compared through such lists. Most tests start from Typical(), a zeroed record
 * with defaults, a server address and one phone number written over it, then change single members
 * and look the text up with ValueOf(). The bit test instead flips raw memory, so it needs no list
 * of fields.
 */
#include "config/config_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "config/defaults.h"
#include "config/text_fields.h"
#include "filled_record.h"

using namespace orvanta;

namespace {

// Looks a value up by its exact field name. An unknown name records a test failure and yields an
// empty string, so the remaining cases of a table still run.
std::string ValueOf(const DeviceConfig& cfg, const std::string& name, bool showSecrets = false) {
  for (const ConfigField& field : DescribeConfig(cfg, showSecrets))
    if (field.name == name) return field.value;
  ADD_FAILURE() << "no field " << name;
  return {};
}

DeviceConfig Typical() {
  DeviceConfig cfg{};
  SetDefaults(&cfg);
  SetServerIp(&cfg, "10.0.0.1");
  SetPhone(&cfg, PhoneField::SmsNumber1, "79001234567");
  return cfg;
}

// Records that differ in any bit of any byte differ in at least one field:
// nothing a profile holds is invisible. Hidden secrets still compare.
TEST(ConfigFields, EveryBitOfTheRecordShows) {
  // A valid record and one full of arbitrary values are both tried, because a field may be printed
  // in another form once its contents make no sense.
  const DeviceConfig bases[] = {Typical(), Filled(0x5A)};
  for (const DeviceConfig& base : bases) {
    const auto before = DescribeConfig(base, true);
    for (size_t at = 0; at < sizeof base; ++at)
      for (int bit = 0; bit < 8; ++bit) {
        DeviceConfig changed = base;
        reinterpret_cast<uint8_t*>(&changed)[at] ^= uint8_t(1u << bit);
        const auto after = DescribeConfig(changed, true);
        bool differs = false;
        // Fields are paired by position, which relies on both descriptions having the same length
        // and order.
        for (size_t i = 0; i < after.size(); ++i) differs = differs || after[i].value != before[i].value;
        EXPECT_TRUE(differs) << "byte " << at << " bit " << bit;
      }
  }
  for (size_t at : {offsetof(DeviceConfig, password) + 3, offsetof(DeviceConfig, simPin) + 1}) {
    DeviceConfig changed = Typical();
    reinterpret_cast<uint8_t*>(&changed)[at] ^= 0x01;
    EXPECT_FALSE(CompareConfigs(Typical(), changed, false).empty()) << at;
  }
}

TEST(ConfigFields, NamesAreUniqueAndIdenticalRecordsDoNotDiffer) {
  std::set<std::string> names;
  // insert().second is false when the name is already in the set, so a duplicate is reported with
  // its name.
  for (const ConfigField& field : DescribeConfig(Typical(), false))
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
  EXPECT_TRUE(CompareConfigs(Typical(), Typical(), false).empty());
}

// Values read as the pages show them.
TEST(ConfigFields, ValuesInThePagesUnits) {
  DeviceConfig cfg = Typical();
  cfg.logSpeed = 10;
  // The session counts half minutes: 31 * 30 s = 930 s, or 15 minutes 30 seconds.
  cfg.gprsSession = 31;
  cfg.logMinPeriod = 0;
  // Bits 12-13 hold charging code 2, bits 28-29 hold navigation code 1, and bit 30 belongs to
  // neither, so it appears alone as the reserved value 0x40000000.
  cfg.Hw_Mode = (2u << 12) | (1u << 28) | (1u << 30);
  // The interval counts steps of 5 seconds, so 3 reads as 15 seconds.
  cfg.sms = 3u << 18;
  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"logSpeed", "19 км/час"},          {"gprsSession", "15 минут 30 секунд"},
      {"logMinPeriod", "нет"},            {"hwMode.navSystem", "GPS"},
      {"hwMode.batteryCharging", "Всегда (2)"}, {"hwMode.reserved", "0x40000000"},
      {"sms.stream1MinInterval", "15 секунд"}, {"smsNumber1", "79001234567"},
      {"serverIp", "10.0.0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueOf(cfg, c.name), c.value) << c.name;
}

// Empty secrets read "not set", others "set" unless shown; a phone number
// the pages could not show keeps its bytes.
TEST(ConfigFields, SecretsAndDamagedFields) {
  DeviceConfig cfg = Typical();
  std::memset(cfg.password, 0, sizeof cfg.password);
  cfg.simPin = kEmptyPin;
  EXPECT_EQ(ValueOf(cfg, "password"), "not set");
  EXPECT_EQ(ValueOf(cfg, "simPin"), "not set");
  SetText(&cfg, GprsTextField::Password, "s3cret");
  SetSimPin(&cfg, "1234");
  EXPECT_EQ(ValueOf(cfg, "password"), "set");
  EXPECT_EQ(ValueOf(cfg, "simPin"), "set");
  EXPECT_EQ(ValueOf(cfg, "password", true), "s3cret");
  EXPECT_EQ(ValueOf(cfg, "simPin", true), "1234");

  std::memset(cfg.smsCenter, 0xAA, sizeof cfg.smsCenter);
  EXPECT_EQ(ValueOf(cfg, "smsCenter"), "[AA AA AA AA AA AA AA AA]");
}

// The comparison names each field once with both values; hidden secrets
// that differ still show that they do.
TEST(ConfigFields, ComparisonListsWhatDiffers) {
  DeviceConfig a = Typical(), b = Typical();
  a.serverPort = 5000;
  b.serverPort = 6000;
  SetText(&a, GprsTextField::Password, "one");
  SetText(&b, GprsTextField::Password, "two");
  const auto differences = CompareConfigs(a, b, false);
  // Exactly two entries are required before indexing; ASSERT stops the test here rather than
  // reading past the end.
  ASSERT_EQ(differences.size(), 2u);
  EXPECT_EQ(differences[0].name, "serverPort");
  EXPECT_EQ(differences[0].first, "5000");
  EXPECT_EQ(differences[0].second, "6000");
  EXPECT_EQ(differences[1].name, "password");
  EXPECT_EQ(differences[1].first, "set");
  EXPECT_EQ(differences[1].second, "set, another value");
}

}  // namespace
