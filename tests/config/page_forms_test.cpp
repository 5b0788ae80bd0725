// The general, inputs, logging and voice pages' record conversions: what a
// page shows of a record, what it writes back, and which fields a load and
// an unchanged store normalise.
#include <gtest/gtest.h>

#include <cstring>

#include "common/case_name.h"
#include "config/field_groups.h"
#include "config/general_page_form.h"
#include "config/inputs_page_form.h"
#include "config/logging_page_form.h"
#include "config/text_fields.h"
#include "config/voice_page_form.h"
#include "filled_record.h"

using namespace orvanta;

namespace {

// A record as a controller would hold it: every number and text valid.
DeviceConfig Typical() {
  DeviceConfig cfg = Filled(0);
  // Setters report a refused text through their result, so each one is checked; otherwise a round
  // trip could pass on a half-filled record.
  EXPECT_TRUE(SetServerIp(&cfg, "10.1.2.3"));
  cfg.serverPort = 5000;
  cfg.gprsSession = 60;
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Apn, "internet.example"));
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Login, "user"));
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Password, "secret"));
  EXPECT_TRUE(SetSimPin(&cfg, "1234"));
  EXPECT_TRUE(SetPhone(&cfg, PhoneField::HangUp, "79001234567"));
  EXPECT_TRUE(SetPhone(&cfg, PhoneField::SmsCenter, "79009000000"));
  EXPECT_TRUE(SetPhone(&cfg, PhoneField::SmsNumber1, "79001112233"));
  EXPECT_TRUE(SetPhone(&cfg, PhoneField::SmsNumber2, "79004445566"));
  // Volume (bit 13) and its copy (bit 3) are both 4. The voice page writes the volume to both
  // places, so unequal values would break the round trip.
  cfg.voice = (4u << 13) | (4u << 3) | (3u << 6) | (5u << 10) | (2u << 16) | (1u << 19) | 2u;
  cfg.flags = 0x1;
  cfg.sms1Distance = 1000, cfg.sms1Period = 600, cfg.sms1Events = 0x0C05;
  cfg.sms2Distance = 2000, cfg.sms2Period = 1200, cfg.sms2Events = 0x0401;
  cfg.sms = 1u | (2u << 2) | (1u << 5) | (12u << 18) | (24u << 25);
  cfg.log = 0x3C03u | (1u << 19) | (1u << 22) | (1u << 25) | (2u << 26) | (1u << 28) | (3u << 30);
  cfg.logDistance = 500, cfg.logMaxPeriod = 300, cfg.logMinPeriod = 10, cfg.logCounter1 = 50;
  // The zero speed must equal the constant that the logging page writes on every store, or that
  // page's round trip would change the record.
  cfg.zeroSpeed = 2, cfg.logCourse = 15, cfg.logSpeed = 10;
  cfg.anValue[0] = 100, cfg.anValue[1] = 50, cfg.anValue[2] = 7;
  cfg.gprsOmit = 0x05;
  // Input 2 has mode 1, and both charging and navigation have code 1; these are codes that the
  // general page writes back unchanged.
  cfg.Hw_Mode = 1u | (1u << 3) | (1u << 11) | (1u << 12) | (1u << 28);
  return cfg;
}

// One string for the whole record, so an unchanged store can be checked for every byte at once.
std::string Bytes(const DeviceConfig& cfg) {
  return std::string(reinterpret_cast<const char*>(&cfg), sizeof cfg);
}

}  // namespace

// --- general page ---

TEST(GeneralPage, TypicalRecordAndIdRoundTrip) {
  const DeviceConfig before = Typical();
  DeviceConfig cfg = before;
  // The identifier is not a member of the record: it goes in as an argument and comes back through
  // the pointer given to the store.
  const GeneralPageForm form = LoadGeneralPage(cfg, 1234);
  EXPECT_EQ(form.idText, "1234");
  EXPECT_EQ(form.pinText, "1234");
  EXPECT_TRUE(form.freeze);
  EXPECT_EQ(form.battery, BatteryChoice::IgnitionAbove2V);
  EXPECT_EQ(form.nav, NavChoice::Gps);
  int id = 0;
  EXPECT_TRUE(StoreGeneralPage(form, &cfg, &id));
  EXPECT_EQ(id, 1234);
  EXPECT_EQ(Bytes(cfg), Bytes(before));
}

struct HwCase {
  const char* what;
  uint32_t hwMode;
  BatteryChoice battery;
  NavChoice nav;
  uint32_t storedHwMode;  // after an unchanged store
};
void PrintTo(const HwCase& c, std::ostream* os) { *os << c.what; }

class GeneralHwMode : public ::testing::TestWithParam<HwCase> {};

TEST_P(GeneralHwMode, ShowsAndStoresBatteryAndNavigation) {
  const HwCase& c = GetParam();
  DeviceConfig cfg = Filled(0);
  cfg.Hw_Mode = c.hwMode;
  const GeneralPageForm form = LoadGeneralPage(cfg, 4);
  EXPECT_EQ(form.battery, c.battery) << c.what;
  EXPECT_EQ(form.nav, c.nav) << c.what;
  // The null pointer is for callers that do not want the identifier.
  EXPECT_TRUE(StoreGeneralPage(form, &cfg, nullptr));
  EXPECT_EQ(cfg.Hw_Mode, c.storedHwMode) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, GeneralHwMode,
    ::testing::Values(
        HwCase{"bit 13 alone reads as always and stores 0", 2u << 12, BatteryChoice::Always, NavChoice::GlonassGps, 0},
        HwCase{"ignition below 0.5 V", 3u << 12, BatteryChoice::IgnitionBelow05V, NavChoice::GlonassGps, 3u << 12},
        HwCase{"navigation 3 shows no radio and stays", 3u << 28, BatteryChoice::Always, NavChoice::None, 3u << 28},
        HwCase{"GLONASS", 2u << 28, BatteryChoice::Always, NavChoice::Glonass, 2u << 28},
        HwCase{"bits 30-31 become zero, other pages' bits stay", 0xC0000000u | 0x0FFE07FEu,
               BatteryChoice::Always, NavChoice::GlonassGps, 0x0FFE07FEu}),
    testutil::ByCaseName());

TEST(GeneralPage, PinTexts) {
  // All ones is the empty PIN, since every digit place holds F.
  DeviceConfig cfg = Filled(0xFF);
  GeneralPageForm form = LoadGeneralPage(cfg, 4);
  EXPECT_EQ(form.pinText, "---");
  EXPECT_TRUE(StoreGeneralPage(form, &cfg, nullptr));
  EXPECT_EQ(cfg.simPin, 0xFFFFFFFFu) << "the placeholder keeps the empty PIN";

  cfg.simPin = 0x1234FFFF;
  form.pinText = "";
  EXPECT_TRUE(StoreGeneralPage(form, &cfg, nullptr));
  EXPECT_EQ(cfg.simPin, 0xFFFFFFFFu) << "a cleared edit stores the empty PIN";

  cfg.simPin = 0x1234FFFF;
  // A text with a letter is passed over and the call still succeeds, so the caller gets no sign
  // that the PIN was not taken.
  form.pinText = "12a4";
  EXPECT_TRUE(StoreGeneralPage(form, &cfg, nullptr));
  EXPECT_EQ(cfg.simPin, 0x1234FFFFu) << "other characters leave the PIN";

  // Eight digits fill every place of the 32-bit value, so no F is left; a ninth digit has no room
  // and fails the store below.
  form.pinText = "87654321";
  EXPECT_TRUE(StoreGeneralPage(form, &cfg, nullptr));
  EXPECT_EQ(cfg.simPin, 0x87654321u);

  form.pinText = "123456789";
  EXPECT_FALSE(StoreGeneralPage(form, &cfg, nullptr)) << "nine digits are refused";
  EXPECT_EQ(cfg.simPin, 0x87654321u);
}

TEST(GeneralPage, IdFromLeadingDigits) {
  DeviceConfig cfg = Filled(0);
  GeneralPageForm form = LoadGeneralPage(cfg, 4);
  // Starting from -1 shows that the text without digits really writes 0 and does not just leave
  // the variable alone.
  int id = -1;
  // Leading blanks and a minus sign are accepted, reading stops at the first other character, and
  // a text that starts with a letter gives 0.
  for (auto [text, expected] : {std::pair{"  77x", 77}, {"abc", 0}, {"-12", -12}}) {
    form.idText = text;
    StoreGeneralPage(form, &cfg, &id);
    EXPECT_EQ(id, expected) << text;
  }
}

// --- inputs page ---

TEST(InputsPage, FilterIndexesModesAndSensors) {
  DeviceConfig cfg = Filled(0);
  // All 26 bits below the filters are set, so any change to the logging page's part of the word
  // would show.
  cfg.log = (0u << 26) | (1u << 28) | (3u << 30) | 0x3FFFFFF;
  // Inputs 2, 3 and 4 get modes 1, 2 and 3, and inputs 1 and 5 stay at 0.
  cfg.Hw_Mode = (1u << 3) | (2u << 5) | (3u << 7) | (1u << 15) | 0xC0000000u;
  InputsPageForm form = LoadInputsPage(cfg);
  // The list runs opposite to the stored code, index = 3 - code: codes 0, 1 and 3 show as 3, 2 and
  // 0.
  EXPECT_EQ(form.anFilter, (std::array<int, 3>{3, 2, 0})) << "code 0 shows 90 s (index 3)";
  EXPECT_EQ(form.inputMode, (std::array<int, 5>{0, 1, -1, -1, 0})) << "modes 2 and 3 show no selection";
  EXPECT_EQ(form.fuelSensor, (std::array<bool, 3>{false, true, false}));

  StoreInputsPage(form, &cfg);
  EXPECT_EQ(cfg.log, (0u << 26) | (1u << 28) | (3u << 30) | 0x3FFFFFF) << "the logging page's bits stay";
  // Mode 2 of input 3 does not survive: it loads as no selection, and that is stored as 3.
  EXPECT_EQ(cfg.Hw_Mode, (1u << 3) | (3u << 5) | (3u << 7) | (1u << 15))
      << "no selection stores 3, bits 30-31 become zero";

  form.anFilter = {0, 1, 2};
  form.fuelSensor = {true, false, true};
  form.inputMode = {1, 1, 0, 0, 1};
  StoreInputsPage(form, &cfg);
  // Read back through the group accessor: list indexes 0, 1 and 2 must have become codes 3, 2 and
  // 1.
  const LogGroup log = GetLog(cfg);
  EXPECT_EQ(log.anFilter[0], 3);
  EXPECT_EQ(log.anFilter[1], 2);
  EXPECT_EQ(log.anFilter[2], 1);
  EXPECT_TRUE(AnyFuelSensor(cfg));
  EXPECT_EQ(InputModeOf(cfg, 0), 1);
  EXPECT_EQ(InputModeOf(cfg, 2), 0);
  EXPECT_EQ(InputModeOf(cfg, 4), 1);
}

// --- logging page ---

TEST(LoggingPage, SpeedShownInKmhSurvivesEveryUnchangedStore) {
  // The counter is an int because a uint8_t would wrap at 255 and never end the loop. Every stored
  // speed must survive a trip through whole km/h, or opening and storing the page would shift the
  // setting.
  for (int knots = 0; knots < 256; ++knots) {
    ASSERT_EQ(ShownKmhToKnots(KnotsToShownKmh(uint8_t(knots))), knots) << knots;
  }
  // 10 * 1.852 = 18.52, rounded to 19; back, 19 / 1.852 = 10.26, rounded to 10.
  EXPECT_EQ(KnotsToShownKmh(10), 19);
  EXPECT_EQ(ShownKmhToKnots(19), 10);
  EXPECT_EQ(KnotsToShownKmh(4), 7);
  EXPECT_EQ(ShownKmhToKnots(7), 4) << "truncating would turn 4 knots into 3";
  // 500 / 1.852 rounds to 270, and the low 8 bits of that are 14.
  EXPECT_EQ(ShownKmhToKnots(500), uint8_t(270)) << "cut to 8 bits";
}

TEST(LoggingPage, TypicalRecordRoundTrip) {
  const DeviceConfig before = Typical();
  DeviceConfig cfg = before;
  const LoggingPageForm form = LoadLoggingPage(cfg);
  EXPECT_EQ(form.speedText, "19");
  EXPECT_TRUE(form.minPeriodOn);
  EXPECT_EQ(form.minPeriodText, "10");
  EXPECT_EQ(form.anKind, (std::array<int, 3>{1, 0, 0}));
  StoreLoggingPage(form, &cfg);
  EXPECT_EQ(Bytes(cfg), Bytes(before));
}

TEST(LoggingPage, StoreNormalisesAndCutsToWidth) {
  DeviceConfig cfg = Filled(0xFF);
  // Zero stands for no minimum period, so it is the one field here that decides the state of a
  // box.
  cfg.logMinPeriod = 0;
  LoggingPageForm form = LoadLoggingPage(cfg);
  EXPECT_FALSE(form.minPeriodOn) << "a zero minimum period loads with its box cleared";
  form.minPeriodText = "25";  // typed while the box is cleared
  // From here on the texts exceed their field or are not plain numbers. The store refuses none of
  // them: it reads the leading number, or 0 if there is none, and keeps the low bits that fit.
  form.courseText = "300";
  form.distanceText = "70000";
  form.maxPeriodText = "-1";
  form.anValueText = {"256", "abc", " 12x"};
  form.counterText = "";
  StoreLoggingPage(form, &cfg);
  EXPECT_EQ(cfg.logMinPeriod, 0) << "the cleared box stores 0";
  EXPECT_EQ(cfg.zeroSpeed, kStoredZeroSpeed) << "every store writes the zero speed";
  // 300 - 256 = 44.
  EXPECT_EQ(cfg.logCourse, 300 & 0xFF);
  EXPECT_EQ(cfg.logDistance, 70000 & 0xFFFF);
  // -1 keeps its low 16 bits, all ones.
  EXPECT_EQ(cfg.logMaxPeriod, 0xFFFF);
  // 256 has nothing in its low 8 bits, so it ends as 0 just like the text without a number.
  EXPECT_EQ(cfg.anValue[0], 0);
  EXPECT_EQ(cfg.anValue[1], 0);
  EXPECT_EQ(cfg.anValue[2], 12);
  EXPECT_EQ(cfg.logCounter1, 0);
  EXPECT_EQ(cfg.log & (0x1Fu << 14), 0x1Fu << 14) << "bits 14-18 are kept";
}

// --- voice page ---

TEST(VoicePage, TypicalRecordRoundTrip) {
  const DeviceConfig before = Typical();
  DeviceConfig cfg = before;
  const VoicePageForm form = LoadVoicePage(cfg);
  // The plus comes from bit 0 of the flags, not from the stored digits.
  EXPECT_EQ(form.numberText, "+79001234567");
  // List positions are one below the stored codes: melody code 3 shows as 2, and the ring code 2
  // shows as 1.
  EXPECT_EQ(form.melody, 2);
  EXPECT_EQ(form.rings, 1);
  EXPECT_TRUE(StoreVoicePage(form, &cfg));
  EXPECT_EQ(Bytes(cfg), Bytes(before));
}

struct VoiceCase {
  const char* what;
  uint32_t voice;
  bool melodyOn;
  int melody;
  uint32_t storedVoice;
};
void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.what; }

class VoiceWord : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(VoiceWord, LoadsAndStores) {
  const VoiceCase& c = GetParam();
  // Everything but the voice word is all ones, so the hang-up number is absent; the page must
  // still store.
  DeviceConfig cfg = Filled(0xFF);
  cfg.voice = c.voice;
  const VoicePageForm form = LoadVoicePage(cfg);
  EXPECT_EQ(form.melodyOn, c.melodyOn) << c.what;
  EXPECT_EQ(form.melody, c.melody) << c.what;
  EXPECT_TRUE(StoreVoicePage(form, &cfg));
  EXPECT_EQ(cfg.voice, c.storedVoice) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, VoiceWord,
    ::testing::Values(VoiceCase{"melody off shows the list at 1", 0, false, 0, 0},
                      VoiceCase{"melody 12 shows no selection and stores off", 12u << 6, true, -1, 0},
                      VoiceCase{"volume 6 goes into its copy too", 6u << 13, false, 0, (6u << 13) | (6u << 3)},
                      VoiceCase{"bits 21-31 become zero", 0xFFE00000u | (10u << 6), true, 9, 10u << 6}),
    testutil::ByCaseName());

TEST(VoicePage, HangUpNumbers) {
  DeviceConfig cfg = Filled(0xFF);
  VoicePageForm form = LoadVoicePage(cfg);
  EXPECT_EQ(form.numberText, "---");
  EXPECT_TRUE(StoreVoicePage(form, &cfg));
  // The flag was set by the 0xFF fill, so the store must have cleared it.
  EXPECT_FALSE(GetFlags(cfg).hangUpIntl) << "an absent number clears the international flag";
  EXPECT_EQ(FormatPhone(cfg, PhoneField::HangUp), "");

  form.numberText = "+79001234567";
  EXPECT_TRUE(StoreVoicePage(form, &cfg));
  EXPECT_TRUE(GetFlags(cfg).hangUpIntl);
  EXPECT_TRUE(GetFlags(cfg).otherProtocol) << "the GPRS page's flag stays";
  EXPECT_EQ(LoadVoicePage(cfg).numberText, "+79001234567");

  const DeviceConfig before = cfg;
  // A plus is kept only at the front, so this one is dropped and four digits remain.
  form.numberText = NormalisedHangUpNumber("12+34");
  EXPECT_EQ(form.numberText, "1234");
  // Changes a second setting, so that a store which wrote the voice word before checking the
  // number would be caught by the byte comparison.
  form.volume = 1;
  EXPECT_FALSE(StoreVoicePage(form, &cfg)) << "too short";
  EXPECT_EQ(Bytes(cfg), Bytes(before)) << "nothing of the page is written";

  EXPECT_EQ(NormalisedHangUpNumber("+7+900+"), "+7900");
  EXPECT_EQ(MelodyTestCode(5, 2), 503);
}
