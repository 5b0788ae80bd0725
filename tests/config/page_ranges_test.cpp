// Which values of a record the configuration pages cannot hold: each kind
// of bad value is found and named, secrets are never shown, and the records
// the program itself makes pass.
#include "config/page_ranges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "config/field_groups.h"
#include "config/text_fields.h"
#include "profiles/profile_list.h"

using namespace orvanta;

namespace {

std::vector<std::string> Names(const std::vector<FieldOutOfRange>& fields) {
  std::vector<std::string> names;
  for (const FieldOutOfRange& f : fields) names.push_back(f.name);
  return names;
}

DeviceConfig Good() {
  DeviceConfig cfg = ProfileList::DefaultConfiguration();
  EXPECT_TRUE(SetPhone(&cfg, PhoneField::SmsNumber1, "79161234567"));
  EXPECT_TRUE(SetSimPin(&cfg, "1234"));
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Password, "secret"));
  return cfg;
}

struct BadValue {
  const char* label;
  std::function<void(DeviceConfig&)> spoil;
  std::vector<std::string> fields;
};
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.label; }

class OutOfPageRange : public testing::TestWithParam<BadValue> {};

TEST_P(OutOfPageRange, IsFoundAndNamed) {
  DeviceConfig cfg = Good();
  GetParam().spoil(cfg);
  EXPECT_EQ(Names(FieldsOutOfPageRange(cfg)), GetParam().fields);
}

void SetNav(DeviceConfig& cfg, uint8_t nav) {
  HwModeGroup hw = GetHwMode(cfg);
  hw.navSystem = nav;
  SetHwMode(&cfg, hw);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfPageRange,
    testing::Values(
        BadValue{"NavigationSystem3", [](DeviceConfig& c) { SetNav(c, 3); }, {"hwMode.navSystem"}},
        BadValue{"InputModes3And2",
                 [](DeviceConfig& c) {
                   HwModeGroup hw = GetHwMode(c);
                   hw.inputMode[0] = 3;
                   hw.inputMode[4] = 2;
                   SetHwMode(&c, hw);
                 },
                 {"hwMode.inputMode.0", "hwMode.inputMode.4"}},
        BadValue{"Melody11",
                 [](DeviceConfig& c) {
                   VoiceGroup v = GetVoice(c);
                   v.melody = 11;
                   SetVoice(&c, v);
                 },
                 {"voice.melody"}},
        BadValue{"CommandSource3AndReplyMode5",
                 [](DeviceConfig& c) {
                   SmsGroup s = GetSms(c);
                   s.commandSource = 3;
                   s.replyMode = 5;
                   SetSms(&c, s);
                 },
                 {"sms.commandSource", "sms.replyMode"}},
        BadValue{"PhoneNumbersAsRawBytes",
                 [](DeviceConfig& c) {
                   std::memset(c.smsCenter, 0x5A, kPhoneFieldSize);
                   std::memset(c.hangUpNumber, 0x00, kPhoneFieldSize);
                 },
                 {"hangUpNumber", "smsCenter"}},
        BadValue{"PinWithALetterNibble", [](DeviceConfig& c) { c.simPin = 0x12A4FFFFu; }, {"simPin"}},
        BadValue{"ApnNotWindows1251", [](DeviceConfig& c) { c.apn[0] = '\x98'; }, {"apn"}},
        BadValue{"LoginWithBytesAfterItsEnd",
                 [](DeviceConfig& c) {
                   std::memset(c.login, 0, sizeof c.login);
                   c.login[0] = 'a';
                   c.login[5] = 'x';
                 },
                 {"login"}},
        BadValue{"PasswordNotWindows1251", [](DeviceConfig& c) { c.password[1] = '\x98'; }, {"password"}},
        // What the pages show and store: every choice the lists offer, the
        // longest texts, an absent number, the empty PIN.
        BadValue{"TheWidestValuesThePagesOffer",
                 [](DeviceConfig& c) {
                   SetNav(c, 2);
                   VoiceGroup v = GetVoice(c);
                   v.melody = 10;
                   v.autoAnswer = 7;
                   v.echoMode = 3;
                   SetVoice(&c, v);
                   SmsGroup s = GetSms(c);
                   s.commandSource = 2;
                   s.replyMode = 4;
                   SetSms(&c, s);
                   SetText(&c, GprsTextField::Apn, std::string(32, 'a'));
                   SetPhone(&c, PhoneField::SmsNumber2, "");
                   SetPhone(&c, PhoneField::HangUp, "0123456789012345");
                   c.simPin = kEmptyPin;
                 },
                 {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OutOfPageRangeValues, TellWhatIsHeldAndWhatIsAllowedButNoSecret) {
  DeviceConfig cfg = Good();
  SetNav(cfg, 3);
  cfg.password[1] = '\x98';
  cfg.simPin = 0x1234AFFFu;
  std::memset(cfg.smsCenter, 0x5A, kPhoneFieldSize);
  const std::string lines = OutOfRangeLines(FieldsOutOfPageRange(cfg));
  EXPECT_EQ(lines,
            "password: set (текст Windows-1251, после него нули)\n"
            "simPin: set (пусто или до 8 цифр)\n"
            "smsCenter: 5A 5A 5A 5A 5A 5A 5A 5A (пусто или от 7 до 16 цифр)\n"
            "hwMode.navSystem: 3 (0-2)\n");
  EXPECT_EQ(lines.find("secret"), std::string::npos);
  EXPECT_EQ(lines.find("1234"), std::string::npos);
}

TEST(OutOfPageRangeValues, TheProgramsOwnRecordsPass) {
  EXPECT_TRUE(FieldsOutOfPageRange(ProfileList::DefaultConfiguration()).empty());
  EXPECT_TRUE(FieldsOutOfPageRange(Good()).empty());
}

TEST(OutOfPageRangeValues, RandomBytesAreRefused) {
  // 164 random bytes, as a damaged or foreign file would hold: the odds
  // that every choice, number and text is one the pages hold are nil.
  std::mt19937 random(25);
  for (int i = 0; i < 200; ++i) {
    DeviceConfig cfg;
    auto* bytes = reinterpret_cast<uint8_t*>(&cfg);
    for (size_t b = 0; b < sizeof cfg; ++b) bytes[b] = uint8_t(random());
    EXPECT_FALSE(FieldsOutOfPageRange(cfg).empty()) << "record " << i;
  }
}

}  // namespace
