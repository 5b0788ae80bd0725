/*
 * Checks how typed text becomes the stored fields of a DeviceConfig and how those fields are
 * turned back into text. The server address and the SIM PIN are 32-bit numbers, a phone number is
 * eight bytes of packed digits, and the APN, login and password are zero-filled Windows-1251
 * bytes. The tests share one rule: a setter that refuses a text returns false and leaves the field
 * as it was. To make that visible they start from a record with known contents and compare it
 * after the call. Stored values that the setters would not produce are written straight into the
 * record to test the formatters.
 */
#include "common/case_name.h"
#include "config/text_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filled_record.h"

using namespace orvanta;

namespace {

// Gives the bytes in memory order, as "01 00 A8 C0". The buffer just holds the longest piece: a
// space, two digits and the terminator.
std::string Hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
    s += b;
  }
  return s;
}

// --- server address ---

struct IpCase {
  const char* text;
  bool ok;
  uint32_t address;
};
void PrintTo(const IpCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ServerIp : public ::testing::TestWithParam<IpCase> {};

TEST_P(ServerIp, AcceptsOrRefusesAndKeepsFieldOnFailure) {
  const IpCase& c = GetParam();
  DeviceConfig cfg = Filled(0);
  // A known address, so that a refused text can be seen to leave it in place.
  cfg.serverIp = 0x01020304;
  EXPECT_EQ(SetServerIp(&cfg, c.text), c.ok) << c.text;
  EXPECT_EQ(cfg.serverIp, c.ok ? c.address : 0x01020304u) << c.text;
  // The check without a record must agree with the setter on every text.
  EXPECT_EQ(CheckServerIp(c.text), c.ok);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServerIp,
    ::testing::Values(IpCase{"192.168.0.1", true, 0xC0A80001}, IpCase{"1.2.3", false, 0},
                      IpCase{"256.1.1.1", false, 0}, IpCase{" 10.0.0.1", true, 0x0A000001},
                      IpCase{"1.2.3.4.5", true, 0x01020304}, IpCase{"1.2.3.4x", false, 0},
                      IpCase{"1.2.3.4.", true, 0x01020304}, IpCase{"1 0.0.0.1", true, 0x0A000001},
                      IpCase{"10.0.0.1 ", true, 0x0A000001}, IpCase{"1.2.3.", false, 0},
                      IpCase{"1..2.3.4", false, 0}, IpCase{"1000.1.1.1", false, 0},
                      IpCase{"001.002.003.004", true, 0x01020304},
                      IpCase{"255.255.255.255", true, 0xFFFFFFFF},
                      IpCase{"255.255.255.2555", false, 0}, IpCase{"1.2.3.4.garbage", true, 0x01020304},
                      IpCase{"1.2.3.4.garbage!", false, 0},
                      IpCase{"1.2.3.4.xx", true, 0x01020304}, IpCase{"", false, 0},
                      IpCase{"a.b.c.d.e", false, 0}, IpCase{"1,2,3,4", false, 0},
                      IpCase{"-1.2.3.4", false, 0}),
    testutil::ByIndexAndText());

TEST(ServerIpFormat, DecimalWithoutLeadingZeros) {
  DeviceConfig cfg = Filled(0);
  // Leading zeros do not make an octet octal: "010" is ten, not eight.
  ASSERT_TRUE(SetServerIp(&cfg, "010.000.000.001"));
  EXPECT_EQ(FormatServerIp(cfg), "10.0.0.1");
  cfg.serverIp = 0xC0A80001;
  EXPECT_EQ(FormatServerIp(cfg), "192.168.0.1");
  // The record keeps the address little-endian, as the profile file does.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&cfg);
  // Reading from the start of the record also fixes serverIp as its first field.
  EXPECT_EQ(Hex(bytes, 4), "01 00 A8 C0");
}

// --- SIM PIN ---

struct PinCase {
  const char* text;
  bool ok;
  // One digit per nibble from the top, the unused nibbles being F: "7" is 0x7FFFFFFF. Not used
  // when ok is false.
  uint32_t pin;
  const char* formatted;
};
void PrintTo(const PinCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SimPin : public ::testing::TestWithParam<PinCase> {};

TEST_P(SimPin, EncodesFromTheTopNibble) {
  const PinCase& c = GetParam();
  DeviceConfig cfg = Filled(0);
  cfg.simPin = 0x12345678;
  EXPECT_EQ(SetSimPin(&cfg, c.text), c.ok) << c.text;
  EXPECT_EQ(cfg.simPin, c.ok ? c.pin : 0x12345678u) << c.text;
  if (c.ok) {
    EXPECT_EQ(FormatSimPin(cfg), c.formatted);
  }
}

// An empty PIN is valid and stored as all F. Eight digits fill the 32 bits, so a ninth is refused.
// Unlike the server address, a PIN may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimPin,
    ::testing::Values(PinCase{"", true, 0xFFFFFFFF, ""}, PinCase{"1234", true, 0x1234FFFF, "1234"},
                      PinCase{"0000", true, 0x0000FFFF, "0000"},
                      PinCase{"12345678", true, 0x12345678, "12345678"},
                      PinCase{"123456789", false, 0, ""}, PinCase{"12a4", false, 0, ""},
                      PinCase{" 1234", false, 0, ""}, PinCase{"7", true, 0x7FFFFFFF, "7"}),
    testutil::ByIndexAndText());

TEST(SimPinFormat, StopsAtFirstNibbleAboveNine) {
  DeviceConfig cfg = Filled(0);
  // The nibble A ends the number, so the valid digits 45678 after it are not shown.
  cfg.simPin = 0x12A45678;
  EXPECT_EQ(FormatSimPin(cfg), "12");
  cfg.simPin = 0xFFFFFFFF;
  EXPECT_EQ(FormatSimPin(cfg), "");
  ASSERT_TRUE(SetSimPin(&cfg, "1234"));
  // 80 is the byte offset of simPin in the record; a change of layout before that field breaks
  // this line.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&cfg) + 80;
  EXPECT_EQ(Hex(bytes, 4), "FF FF 34 12");
}

// --- phone numbers ---

struct PhoneCase {
  const char* text;
  bool ok;
  const char* bytes;  // stored bytes when ok
};
void PrintTo(const PhoneCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Phone : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(Phone, EncodesRightAlignedAndKeepsFieldOnFailure) {
  const PhoneCase& c = GetParam();
  for (PhoneField field : {PhoneField::HangUp, PhoneField::SmsCenter,
                                 PhoneField::SmsNumber1, PhoneField::SmsNumber2}) {
    // The filler 0x11 differs from the F padding, so a field that was not written cannot pass for
    // an empty number.
    DeviceConfig cfg = Filled(0x11);
    const DeviceConfig before = cfg;
    EXPECT_EQ(SetPhone(&cfg, field, c.text), c.ok) << c.text;
    const uint8_t* stored = PhoneFieldBytes(cfg, field);
    EXPECT_EQ(Hex(stored, 8), c.ok ? c.bytes : "11 11 11 11 11 11 11 11") << c.text;
    // Nothing but the chosen field changes.
    DeviceConfig other = cfg;
    // Putting the old bytes back into a copy must restore the whole record; any other difference
    // is a write outside the chosen field.
    std::memcpy(PhoneFieldBytes(&other, field), PhoneFieldBytes(before, field), 8);
    EXPECT_EQ(std::memcmp(&other, &before, sizeof before), 0);
    if (c.ok && *c.text) {
      // Leading zeros survive the round trip, because the F padding marks where the number begins.
      EXPECT_EQ(FormatPhone(cfg, field), c.text);
    }
  }
  EXPECT_EQ(CheckPhone(c.text), c.ok);
}

// At least seven digits must remain from the first non-zero one on, and 16 digits fill the field.
// "0000001234567" and "0000000123456" both have 13 digits, but the first keeps seven and the
// second six, so the second is refused. For 79001234567, 11 digits leave five F nibbles in front.
INSTANTIATE_TEST_SUITE_P(
    Texts, Phone,
    ::testing::Values(PhoneCase{"79001234567", true, "FF FF F7 90 01 23 45 67"},
                      PhoneCase{"", true, "FF FF FF FF FF FF FF FF"},
                      PhoneCase{"0000001", false, ""}, PhoneCase{"000", false, ""},
                      PhoneCase{"1234567", true, "FF FF FF FF F1 23 45 67"},
                      PhoneCase{"123456", false, ""},
                      PhoneCase{"0000001234567", true, "FF F0 00 00 01 23 45 67"},
                      PhoneCase{"0000000123456", false, ""},
                      PhoneCase{"1234567890123456", true, "12 34 56 78 90 12 34 56"},
                      PhoneCase{"12345678901234567", false, ""},
                      PhoneCase{"0000000000000000", false, ""},
                      PhoneCase{"+79001234567", false, ""}, PhoneCase{"7900 123456", false, ""}),
    testutil::ByIndexAndText());

// The formatter is less strict than the setter: it shows "0000001", which SetPhone refuses. It
// does want seven digits, not all zero, and nothing but digits after the padding.
TEST(PhoneFormat, RefusesMalformedStoredNumbers) {
  struct StoredCase {
    uint8_t bytes[8];
    const char* text;
  };
  const StoredCase cases[] = {
      {{0xFF, 0xFF, 0xF7, 0x90, 0x01, 0x23, 0x45, 0x67}, "79001234567"},
      {{0xFF, 0xFF, 0xF7, 0x9F, 0x01, 0x23, 0x45, 0x67}, ""},  // 0xF after the first digit
      {{0xFF, 0xFF, 0xF7, 0x90, 0x0A, 0x23, 0x45, 0x67}, ""},  // nibble 0xA
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x23, 0x45, 0x67}, ""},  // six digits only
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x00, 0x00}, ""},  // all zeros
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x00, 0x01}, "0000001"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},  // absent
      {{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}, "1234567890123456"},
  };
  for (const StoredCase& c : cases) {
    DeviceConfig cfg = Filled(0);
    // Copied in directly, because SetPhone would refuse some of these numbers.
    std::memcpy(cfg.smsNumber2, c.bytes, 8);
    EXPECT_EQ(FormatPhone(cfg, PhoneField::SmsNumber2), c.text) << Hex(c.bytes, 8);
  }
}

// --- APN, login, password ---

TEST(TextField, LengthRulesPerField) {
  struct TextCase {
    GprsTextField field;
    std::string text;
    bool ok;
  };
  // A text may fill its field to the last byte, 32 for the APN and 20 for the login and password;
  // one byte more is refused.
  const TextCase cases[] = {
      {GprsTextField::Apn, std::string(32, 'a'), true},
      {GprsTextField::Apn, std::string(33, 'a'), false},
      {GprsTextField::Apn, "", false},
      {GprsTextField::Login, std::string(20, 'l'), true},
      {GprsTextField::Login, std::string(21, 'l'), false},
      {GprsTextField::Password, std::string(20, 'p'), true},
      {GprsTextField::Password, std::string(21, 'p'), false},
      {GprsTextField::Password, "", false},
  };
  for (const TextCase& c : cases) {
    DeviceConfig cfg = Filled(0x5A);
    const DeviceConfig before = cfg;
    EXPECT_EQ(SetText(&cfg, c.field, c.text), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(GetText(cfg, c.field), c.text);
    } else {
      // Compares the whole record, so a refused text may not touch the other fields either.
      EXPECT_EQ(std::memcmp(&cfg, &before, sizeof cfg), 0) << c.text;
    }
  }
}

TEST(TextField, ZeroFillsAndNeedsNoTerminator) {
  DeviceConfig cfg = Filled(0x5A);
  ASSERT_TRUE(SetText(&cfg, 0, "internet"));
  EXPECT_EQ(std::string(cfg.apn, 8), "internet");
  // The old 0x5A bytes must go, or a reader looking for the first zero would run on into them.
  for (size_t i = 8; i < 32; ++i) EXPECT_EQ(cfg.apn[i], 0) << i;
  EXPECT_EQ(uint8_t(cfg.login[0]), 0x5A);  // the next field is untouched

  // A full field holds no zero byte, so GetText has to stop by the field's size.
  ASSERT_TRUE(SetText(&cfg, 0, std::string(32, 'x')));
  EXPECT_EQ(GetText(cfg, 0), std::string(32, 'x'));  // stops at the field's end
  // Field numbers outside the three fields are refused by the setter and read as empty text.
  EXPECT_FALSE(SetText(&cfg, 3, "x"));
  EXPECT_FALSE(SetText(&cfg, -1, "x"));
  EXPECT_EQ(GetText(cfg, 7), "");
}

TEST(TextField, Utf8FormsConvertToWindows1251) {
  DeviceConfig cfg = Filled(0);
  ASSERT_TRUE(SetTextUtf8(&cfg, GprsTextField::Login, "Пароль"));
  EXPECT_EQ(GetText(cfg, GprsTextField::Login), "\xCF\xE0\xF0\xEE\xEB\xFC");
  std::string utf8;
  ASSERT_TRUE(GetTextUtf8(cfg, GprsTextField::Login, &utf8));
  EXPECT_EQ(utf8, "Пароль");

  // 20 Cyrillic letters fit (one byte each in Windows-1251), 21 do not.
  std::string twenty;
  // Twenty letters take 40 bytes in UTF-8, so the limit of 20 applies after the conversion.
  for (int i = 0; i < 20; ++i) twenty += "Ж";
  EXPECT_TRUE(SetTextUtf8(&cfg, GprsTextField::Password, twenty));
  EXPECT_FALSE(SetTextUtf8(&cfg, GprsTextField::Password, twenty + "Ж"));
  // No Windows-1251 form: refused, field unchanged.
  EXPECT_FALSE(SetTextUtf8(&cfg, GprsTextField::Login, "日本"));
  EXPECT_EQ(GetText(cfg, GprsTextField::Login), "\xCF\xE0\xF0\xEE\xEB\xFC");

  // The rest of the APN is zero, so the text is this one byte.
  cfg.apn[0] = char(0x98);  // undefined in Windows-1251
  EXPECT_FALSE(GetTextUtf8(cfg, GprsTextField::Apn, &utf8));
  // The string still held "Пароль" from the earlier read; a failed conversion must clear it.
  EXPECT_EQ(utf8, "");
}

}  // namespace
