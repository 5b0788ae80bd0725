// The GPRS and SMS pages' record conversions: provider selection, the report
// size, the text placeholders, the SMS numbers, replies and the failure that
// leaves part of the page written.
#include <gtest/gtest.h>

#include "common/case_name.h"
#include "config/field_groups.h"
#include "config/gprs_page_form.h"
#include "config/sms_page_form.h"
#include "config/text_fields.h"
#include "filled_record.h"

using namespace orvanta;

namespace {

// Turns the whole record into a string, so one comparison covers every byte, including fields that
// no other check of the test mentions.
std::string Bytes(const DeviceConfig& cfg) {
  return std::string(reinterpret_cast<const char*>(&cfg), sizeof cfg);
}

// The selection index of a provider is kFirstProviderIndex plus its position here, so A and B
// differ by one.
const std::vector<ProviderInfo> kProviders = {{"A", "10.0.0.1", 5000}, {"B", "10.0.0.2", 6000}};

// A valid record whose address, port and flag together select provider B. The EXPECT checks make a
// bad fixture visible here and not only through the tests that use it.
DeviceConfig GprsRecord() {
  DeviceConfig cfg = Filled(0);
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Apn, "internet"));
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Login, "\xE3\xEE\xF1\xF2\xFC"));  // "гость"
  EXPECT_TRUE(SetText(&cfg, GprsTextField::Password, "pass"));
  EXPECT_TRUE(SetServerIp(&cfg, "10.0.0.2"));
  cfg.serverPort = 6000;
  // Half minutes: 180 shows on the page as 90 minutes.
  cfg.gprsSession = 180;
  cfg.flags = 0x2;
  return cfg;
}

}  // namespace

// --- GPRS page ---

TEST(GprsPage, RoundTripKeepsTheRecord) {
  const DeviceConfig before = GprsRecord();
  DeviceConfig cfg = before;
  const GprsPageForm form = LoadGprsPage(cfg, kProviders);
  // The record holds the login as five Windows-1251 bytes, while the form holds UTF-8 text, so the
  // load converts it and the store must convert it back to the same bytes.
  EXPECT_EQ(form.login, "гость");
  EXPECT_EQ(form.sessionText, "90");
  EXPECT_EQ(form.protocol, kFirstProviderIndex + 1) << "address and port match provider B";
  // No omit bit is set in this record, so this is the size of a report with everything in it.
  EXPECT_EQ(ReportSize(form), 26);
  EXPECT_TRUE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(Bytes(cfg), Bytes(before));
}

struct ProtocolCase {
  const char* what;
  uint32_t flags;
  const char* ip;
  uint16_t port;
  int index;
};
void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.what; }

class GprsProtocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(GprsProtocol, SelectsFromFlagAddressAndPort) {
  const ProtocolCase& c = GetParam();
  DeviceConfig cfg = GprsRecord();
  cfg.flags = c.flags;
  ASSERT_TRUE(SetServerIp(&cfg, c.ip));
  cfg.serverPort = c.port;
  // The flag is looked at first: with flag 0, even provider A's exact address and port select the
  // own protocol. With the flag set, both address and port must match, otherwise the free server
  // entry is chosen.
  EXPECT_EQ(ProtocolIndexFor(cfg, kProviders), c.index) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, GprsProtocol,
    ::testing::Values(ProtocolCase{"own protocol", 0, "10.0.0.1", 5000, kOwnProtocolIndex},
                      ProtocolCase{"provider A", 2, "10.0.0.1", 5000, kFirstProviderIndex},
                      ProtocolCase{"address of A, another port", 2, "10.0.0.1", 5001, kFreeServerIndex},
                      ProtocolCase{"no provider", 2, "1.2.3.4", 5000, kFreeServerIndex}),
    testutil::ByCaseName());

TEST(GprsPage, SelectingAProviderStoresItsAddress) {
  DeviceConfig cfg = GprsRecord();
  GprsPageForm form = LoadGprsPage(cfg, kProviders);
  // Only the selection changes; the address and port texts still show provider B, so the stored
  // values must come from the provider list.
  form.protocol = kFirstProviderIndex;
  EXPECT_TRUE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(FormatServerIp(cfg), "10.0.0.1");
  EXPECT_EQ(cfg.serverPort, 5000);
  EXPECT_TRUE(GetFlags(cfg).otherProtocol);

  form.protocol = kOwnProtocolIndex;
  form.ipText = "192.168.0.1";
  form.portText = "70000";
  EXPECT_TRUE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(cfg.serverIp, 0xC0A80001u);
  // The port is cut to 16 bits rather than refused: 70000 - 65536 = 4464.
  EXPECT_EQ(cfg.serverPort, 70000 & 0xFFFF);
  EXPECT_FALSE(GetFlags(cfg).otherProtocol);

  const std::vector<ProviderInfo> badProvider = {{"X", "tracker.invalid", 1}};
  form.protocol = kFirstProviderIndex;
  EXPECT_FALSE(StoreGprsPage(form, badProvider, &cfg)) << "a provider address that is no address fails";
}

TEST(GprsPage, OmitBitsReportSizeAndFuelSensors) {
  DeviceConfig cfg = GprsRecord();
  cfg.gprsOmit = 0xC0 | 0x20;  // AN1 left out; bits 6-7 set
  cfg.Hw_Mode = 1u << 15;      // fuel sensor 2
  GprsPageForm form = LoadGprsPage(cfg, kProviders);
  // AN1 is cleared by its omit bit, AN2 is greyed because fuel sensor 2 is on, and AN3 is an
  // ordinary checked box.
  EXPECT_EQ(form.an, (std::array<AnBox, 3>{AnBox::Cleared, AnBox::Greyed, AnBox::Checked}));
  form.altitude = false;
  form.counter1 = false;
  // Altitude, counter 1 and AN1 are left out, which brings 26 down to 20. The greyed AN2 still
  // counts.
  EXPECT_EQ(ReportSize(form), 26 - 2 - 3 - 1);
  EXPECT_TRUE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(cfg.gprsOmit, 0x01 | 0x04 | 0x20) << "greyed counts as sent; bits 6-7 become zero";
}

TEST(GprsPage, TextsAndPlaceholders) {
  DeviceConfig cfg = GprsRecord();
  // An empty login loads as the placeholder, and storing that placeholder over an empty field must
  // leave it empty.
  std::memset(cfg.login, 0, sizeof cfg.login);
  GprsPageForm form = LoadGprsPage(cfg, kProviders);
  EXPECT_EQ(form.login, "---");
  EXPECT_TRUE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(GetText(cfg, GprsTextField::Login), "") << "the placeholder is not stored as a login";

  form.login = "---";
  // The same three dashes now meet a non-empty stored login. The store therefore depends on what
  // the record holds, not on the text alone.
  ASSERT_TRUE(SetText(&cfg, GprsTextField::Login, "old"));
  EXPECT_TRUE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(GetText(cfg, GprsTextField::Login), "---") << "typed over a real login it is a text";

  const DeviceConfig before = cfg;
  // Each pair has one text that must be refused. The last login is a valid UTF-8 character that
  // Windows-1251 cannot express.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "x"}, {std::string(33, 'a'), "x"}, {"a", "\xE6\x97\xA5"}};  // empty, too long, no Windows-1251 form
  for (const auto& [apn, login] : refused) {
    form.apn = apn;
    form.login = login;
    form.sessionText = "1";
    EXPECT_FALSE(StoreGprsPage(form, kProviders, &cfg)) << apn << " / " << login;
  }
  form.apn = "a";
  form.login = "l";
  form.protocol = kFreeServerIndex;
  // Three parts instead of four make the address invalid, after the texts and the session have
  // already been written.
  form.ipText = "1.2.3";
  EXPECT_FALSE(StoreGprsPage(form, kProviders, &cfg));
  EXPECT_EQ(GetText(cfg, GprsTextField::Apn), "a") << "texts stay written when the address fails";
  // One minute is stored as two half minutes, so the session was written before the address was
  // refused.
  EXPECT_EQ(cfg.gprsSession, 2);
  EXPECT_EQ(cfg.serverIp, before.serverIp);
}

// --- SMS page ---

TEST(SmsPage, LoadShowsNumbersAndChoices) {
  DeviceConfig cfg = Filled(0xFF);
  // Command source 3 and reply mode 6 are values that the store does not write back as they are.
  // The remaining bytes stay 0xFF, which reads as absent phone numbers.
  cfg.sms = 3u | (6u << 2);
  SmsPageForm form = LoadSmsPage(cfg);
  EXPECT_EQ(form.stream[0].numberText, "") << "no number 1: an empty edit";
  EXPECT_EQ(form.stream[1].numberText, "---");
  EXPECT_EQ(form.centerText, "---");
  EXPECT_EQ(form.incoming, IncomingChoice::Refuse);
  EXPECT_EQ(form.reply, ReplyChoice::Forbid);
  EXPECT_TRUE(StoreSmsPage(form, &cfg));
  EXPECT_EQ(GetSms(cfg).replyMode, 4) << "replies 6 store as 4";
  // Source 3 loads as Refuse, and Refuse is stored as 2.
  EXPECT_EQ(GetSms(cfg).commandSource, 2);
  EXPECT_EQ(cfg.sms & (0x7FFu << 7), 0u) << "bits 7-17 become zero";
  EXPECT_EQ(cfg.sms1Events & 0xF000, 0xF000) << "bits 12-15 are kept";
}

struct ReplyCase {
  uint32_t mode;
  ReplyChoice choice;
  bool toSender, toNumber1;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << "SMS reply mode " << c.mode; }

class SmsReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SmsReplies, RoundTrip) {
  const ReplyCase& c = GetParam();
  DeviceConfig cfg = Filled(0);
  // The shift leaves command source 0 in the low two bits. With source 1 the page would not show
  // replies to all, as a later test checks.
  cfg.sms = c.mode << 2;
  const SmsPageForm form = LoadSmsPage(cfg);
  EXPECT_EQ(form.reply, c.choice);
  EXPECT_EQ(form.replyToSender, c.toSender);
  EXPECT_EQ(form.replyToNumber1, c.toNumber1);
  EXPECT_TRUE(StoreSmsPage(form, &cfg));
  EXPECT_EQ(GetSms(cfg).replyMode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, SmsReplies,
                         ::testing::Values(ReplyCase{0, ReplyChoice::OnlyNumber1, false, false},
                                           ReplyCase{1, ReplyChoice::All, false, true},
                                           ReplyCase{2, ReplyChoice::All, true, false},
                                           ReplyCase{3, ReplyChoice::All, true, true},
                                           ReplyCase{4, ReplyChoice::Forbid, false, false}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST(SmsPage, TypicalRoundTripAndNumberRules) {
  DeviceConfig cfg = Filled(0);
  ASSERT_TRUE(SetPhone(&cfg, PhoneField::SmsCenter, "79009000000"));
  ASSERT_TRUE(SetPhone(&cfg, PhoneField::SmsNumber1, "79001112233"));
  ASSERT_TRUE(SetPhone(&cfg, PhoneField::SmsNumber2, "079004445566"));
  // Distances, periods and event words are set so that the byte comparison below also covers these
  // fields.
  cfg.sms1Events = 0x0C05, cfg.sms2Events = 0x0401, cfg.sms1Distance = 1000, cfg.sms2Period = 60;
  cfg.sms = 0u | (3u << 2) | (1u << 6) | (12u << 18) | (127u << 25);
  const DeviceConfig before = cfg;
  SmsPageForm form = LoadSmsPage(cfg);
  EXPECT_EQ(form.stream[1].numberText, "079004445566");
  EXPECT_TRUE(StoreSmsPage(form, &cfg));
  EXPECT_EQ(Bytes(cfg), Bytes(before));

  // Five digits are not accepted as a number. The old number stays, the rest of the page is still
  // stored, and the call returns true.
  form.stream[1].numberText = "12345";
  form.stream[0].minIntervalText = "200";
  EXPECT_TRUE(StoreSmsPage(form, &cfg)) << "a refused stream number is not reported";
  EXPECT_EQ(FormatPhone(cfg, PhoneField::SmsNumber2), "079004445566");
  // The interval has seven bits, so 200 becomes 200 - 128 = 72.
  EXPECT_EQ(GetSms(cfg).stream1MinInterval, 200 & 0x7F);

  form.centerText = "";
  EXPECT_TRUE(StoreSmsPage(form, &cfg));
  EXPECT_EQ(FormatPhone(cfg, PhoneField::SmsCenter), "") << "a cleared centre is absent";
}

TEST(SmsPage, RepliesToAllCannotGoWithCommandsFromNumber1Only) {
  DeviceConfig cfg = Filled(0);
  // Source 1 with reply mode 3 is a pair the page does not offer. Loading turns the choice into
  // replies to number 1 only, so even an unchanged store writes mode 0.
  cfg.sms = 1u | (3u << 2);
  const SmsPageForm form = LoadSmsPage(cfg);
  EXPECT_EQ(form.reply, ReplyChoice::OnlyNumber1);
  EXPECT_TRUE(StoreSmsPage(form, &cfg));
  EXPECT_EQ(GetSms(cfg).replyMode, 0);
}

TEST(SmsPage, BadCentreFailsAfterNumbersBeforeWords) {
  DeviceConfig cfg = Filled(0);
  const DeviceConfig before = cfg;
  SmsPageForm form = LoadSmsPage(cfg);
  // Unlike a bad stream number, a bad centre number makes the store fail. The edits below touch
  // values written before and after that point, which fixes the order: numbers and distances
  // first, packed words last.
  form.centerText = "12345";
  form.stream[0].numberText = "79001112233";
  form.stream[0].distanceText = "77";
  form.stream[0].format = 1;
  form.stream[0].periodOn = true;
  form.incoming = IncomingChoice::OnlyNumber1;
  EXPECT_FALSE(StoreSmsPage(form, &cfg));
  EXPECT_EQ(FormatPhone(cfg, PhoneField::SmsNumber1), "79001112233");
  EXPECT_EQ(cfg.sms1Distance, 77);
  // Format and incoming choice live in this word, so both edits must be missing from the record.
  EXPECT_EQ(cfg.sms, before.sms) << "the SMS word is not written";
  EXPECT_EQ(cfg.sms1Events, before.sms1Events) << "nor the trigger words";
}

TEST(SmsPage, NumberTexts) {
  EXPECT_EQ(StreamTitle("7900"), "SMS сообщения для номера +7900");
  // The placeholder gives no title at all, while an empty edit gives the title with a bare plus.
  EXPECT_EQ(StreamTitle("---"), "");
  EXPECT_EQ(StreamTitle(""), "SMS сообщения для номера +");
  EXPECT_EQ(IncomingOnlyNumber1Label("1"), "Разрешить обработку SMS только с номера +1");
  // A text that is not all digits drops the number from the label instead of showing part of it.
  EXPECT_EQ(IncomingOnlyNumber1Label("1a"), "Разрешить обработку SMS");
  EXPECT_EQ(ReplyOnlyNumber1Label("5"), "Отвечать на SMS только с номера +5");
  EXPECT_EQ(ReplyToNumber1Label("---"), "Направлять ответы на номер");
  EXPECT_EQ(MinIntervalSecondsText("12"), "x5 = 60 секунд");
}
