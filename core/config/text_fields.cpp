/*
 * Converts the record's server address, SIM PIN, phone numbers and internet texts between their
 * stored form and the text a user types. The Check functions validate, and those that encode build
 * the value in a local and hand it out only on success; the Set functions rely on this, so a
 * refused text leaves the field as it was. The ShownExactly functions tell whether what is shown
 * for a stored value would give back the same bytes.
 */
#include "config/text_fields.h"

#include <cstdio>
#include <cstring>

#include "text/cp1251.h"

namespace orvanta {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Nibble p of an 8-byte BCD field: the high nibble of byte p/2 for even p.
uint8_t GetNibble(const uint8_t* bcd, unsigned p) {
  const uint8_t byte = bcd[p / 2];
  return (p % 2 == 0) ? uint8_t(byte >> 4) : uint8_t(byte & 0x0F);
}

// Leaves the other nibble of the byte alone. `value` must fit four bits, or an odd position would
// spill into its neighbour.
void PutNibble(uint8_t* bcd, unsigned p, uint8_t value) {
  uint8_t& byte = bcd[p / 2];
  byte = (p % 2 == 0) ? uint8_t((byte & 0x0F) | (value << 4)) : uint8_t((byte & 0xF0) | value);
}

constexpr unsigned kPhoneNibbles = 2 * kPhoneFieldSize;
// The first non-zero digit must lie within the first ten nibble positions,
// which leaves at least seven significant digits.
constexpr unsigned kLastFirstDigitPosition = 9;
constexpr unsigned kMinPhoneDigits = 7;

char* TextField(DeviceConfig* cfg, GprsTextField which) {
  switch (which) {
    case GprsTextField::Apn: return cfg->apn;
    case GprsTextField::Login: return cfg->login;
    case GprsTextField::Password: return cfg->password;
  }
  return nullptr;
}

const char* TextField(const DeviceConfig& cfg, GprsTextField which) {
  return TextField(const_cast<DeviceConfig*>(&cfg), which);
}

bool ValidTextIndex(int index) { return index >= 0 && index <= 2; }

}  // namespace

// --- server address ---

bool CheckServerIp(std::string_view text, uint32_t* address) {
  if (text.size() < 7 || text.size() > 15) return false;
  size_t i = 0;
  uint32_t result = 0;
  for (int part = 0; part < 4; ++part) {
    unsigned digits = 0;
    unsigned value = 0;
    bool endedByDot = false;
    while (i < text.size()) {
      const char c = text[i++];
      // Blanks are skipped wherever they stand, so "10. 0.0.1" reads as 10.0.0.1.
      if (c == ' ') continue;
      if (c == '.') {
        endedByDot = true;
        break;
      }
      // At most three digits per part keep `value` at 999 or less, so it cannot overflow before
      // the range check.
      if (!IsDigit(c) || ++digits > 3) return false;
      value = value * 10 + unsigned(c - '0');
    }
    if (digits == 0 || value > 255) return false;
    // The first three parts need a following part, so they must end with ".".
    if (!endedByDot && part < 3) return false;
    result = (result << 8) | value;
  }
  if (address) *address = result;
  return true;
}

bool SetServerIp(DeviceConfig* cfg, std::string_view text) {
  uint32_t address = 0;
  if (!CheckServerIp(text, &address)) return false;
  cfg->serverIp = address;
  return true;
}

std::string FormatIpAddress(uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(address >> 24),
                unsigned((address >> 16) & 0xFF), unsigned((address >> 8) & 0xFF),
                unsigned(address & 0xFF));
  return text;
}

std::string FormatServerIp(const DeviceConfig& cfg) { return FormatIpAddress(cfg.serverIp); }

// --- SIM PIN ---

bool CheckSimPin(std::string_view text, uint32_t* pin) {
  // Eight digits fill the 32 bits; a ninth would make the shift below wrap. The empty text passes
  // and yields kEmptyPin.
  if (text.size() > 8 || !AllDigits(text)) return false;
  uint32_t result = kEmptyPin;
  for (size_t i = 0; i < text.size(); ++i) {
    // The first digit goes into the top nibble. "1234" sets the upper four nibbles to 1, 2, 3, 4
    // and leaves the lower four as kEmptyPin has them.
    const unsigned shift = 28 - 4 * unsigned(i);
    result = (result & ~(0xFu << shift)) | (uint32_t(text[i] - '0') << shift);
  }
  if (pin) *pin = result;
  return true;
}

bool SetSimPin(DeviceConfig* cfg, std::string_view text) {
  uint32_t pin = 0;
  if (!CheckSimPin(text, &pin)) return false;
  cfg->simPin = pin;
  return true;
}

std::string FormatPin(uint32_t pin) {
  std::string text;
  for (unsigned i = 0; i < 8; ++i) {
    const unsigned nibble = (pin >> (28 - 4 * i)) & 0xF;
    // A nibble above 9 ends the PIN, so digits stored behind it are not shown: 0x12F4FFFF reads as
    // "12".
    if (nibble > 9) break;
    text += char('0' + nibble);
  }
  return text;
}

std::string FormatSimPin(const DeviceConfig& cfg) { return FormatPin(cfg.simPin); }

bool PinShownExactly(uint32_t pin) {
  uint32_t encoded = 0;
  return CheckSimPin(FormatPin(pin), &encoded) && encoded == pin;
}

// --- phone numbers ---

uint8_t* PhoneFieldBytes(DeviceConfig* cfg, PhoneField which) {
  switch (which) {
    case PhoneField::HangUp: return cfg->hangUpNumber;
    case PhoneField::SmsCenter: return cfg->smsCenter;
    case PhoneField::SmsNumber1: return cfg->smsNumber1;
    case PhoneField::SmsNumber2: return cfg->smsNumber2;
  }
  return nullptr;
}

const uint8_t* PhoneFieldBytes(const DeviceConfig& cfg, PhoneField which) {
  return PhoneFieldBytes(const_cast<DeviceConfig*>(&cfg), which);
}

// Encodes a number right-aligned, with 0xF in the unused nibbles before it; the empty text becomes
// a field of 0xFF bytes. `bcd` may be null when only the check is wanted.
bool CheckPhone(std::string_view text, uint8_t* bcd) {
  uint8_t encoded[kPhoneFieldSize];
  std::memset(encoded, 0xFF, sizeof encoded);
  if (!text.empty()) {
    if (text.size() < kMinPhoneDigits || text.size() > kPhoneNibbles || !AllDigits(text)) {
      return false;
    }
    // An 11-digit number starts at nibble 16 - 11 = 5, leaving nibbles 0 to 4 at 0xF.
    const unsigned first = kPhoneNibbles - unsigned(text.size());
    int firstSignificant = -1;
    for (unsigned i = 0; i < text.size(); ++i) {
      const uint8_t digit = uint8_t(text[i] - '0');
      PutNibble(encoded, first + i, digit);
      if (firstSignificant < 0 && digit != 0) firstSignificant = int(first + i);
    }
    // Refuses a number of zeros only, and one with too many leading zeros. Seven digits start at
    // position 9, so the first must not be zero; ten digits start at 6 and may have up to three
    // leading zeros.
    if (firstSignificant < 0 || unsigned(firstSignificant) > kLastFirstDigitPosition) return false;
  }
  if (bcd) std::memcpy(bcd, encoded, sizeof encoded);
  return true;
}

bool SetPhone(DeviceConfig* cfg, PhoneField which, std::string_view text) {
  uint8_t* field = PhoneFieldBytes(cfg, which);
  // Encoding straight into the record is possible because CheckPhone writes its output only after
  // the last test.
  return field != nullptr && CheckPhone(text, field);
}

// Accepts 0xF nibbles only ahead of the digits, then at least seven digits up to the end, not all
// zero. An empty field has no digits and so is not valid here. Leading zeros are not limited as in
// CheckPhone.
bool IsValidStoredPhone(const uint8_t* bcd) {
  bool inDigits = false;
  bool nonZero = false;
  unsigned digits = 0;
  for (unsigned p = 0; p < kPhoneNibbles; ++p) {
    const uint8_t nibble = GetNibble(bcd, p);
    if (nibble == 0xF) {
      if (inDigits) return false;
      continue;
    }
    if (nibble > 9) return false;
    inDigits = true;
    ++digits;
    nonZero = nonZero || nibble != 0;
  }
  return digits >= kMinPhoneDigits && nonZero;
}

std::string FormatPhoneBytes(const uint8_t* bcd) {
  std::string text;
  if (!IsValidStoredPhone(bcd)) return text;
  for (unsigned p = 0; p < kPhoneNibbles; ++p) {
    const uint8_t nibble = GetNibble(bcd, p);
    if (nibble <= 9) text += char('0' + nibble);
  }
  return text;
}

// A malformed field formats as empty just like an absent number, so the bytes decide: without
// digits, only a field of 0xFF bytes matches. A number that CheckPhone would refuse, such as
// 0000001, does not count as exact either.
bool PhoneShownExactly(const uint8_t* bcd) {
  const std::string digits = FormatPhoneBytes(bcd);
  uint8_t encoded[kPhoneFieldSize];
  std::memset(encoded, 0xFF, sizeof encoded);
  return (digits.empty() || CheckPhone(digits, encoded)) && std::memcmp(encoded, bcd, kPhoneFieldSize) == 0;
}

std::string FormatPhone(const DeviceConfig& cfg, PhoneField which) {
  const uint8_t* field = PhoneFieldBytes(cfg, which);
  return field ? FormatPhoneBytes(field) : std::string();
}

// --- APN, login, password ---

size_t TextFieldSize(GprsTextField which) {
  switch (which) {
    case GprsTextField::Apn: return sizeof(DeviceConfig::apn);
    case GprsTextField::Login: return sizeof(DeviceConfig::login);
    case GprsTextField::Password: return sizeof(DeviceConfig::password);
  }
  return 0;
}

// The limit is in stored bytes, and a text may fill the field completely, leaving no terminating
// zero.
bool CheckText(GprsTextField which, std::string_view text) {
  return !text.empty() && text.size() <= TextFieldSize(which);
}

bool SetText(DeviceConfig* cfg, GprsTextField which, std::string_view text) {
  char* field = TextField(cfg, which);
  if (field == nullptr || !CheckText(which, text)) return false;
  // Clearing the whole field first removes the tail of a longer earlier text, which
  // TextShownExactly would otherwise report.
  std::memset(field, 0, TextFieldSize(which));
  std::memcpy(field, text.data(), text.size());
  return true;
}

bool SetText(DeviceConfig* cfg, int index, std::string_view text) {
  // The index is tested before the cast, so no value outside 0 to 2 becomes a GprsTextField.
  return ValidTextIndex(index) && SetText(cfg, GprsTextField(index), text);
}

std::string GetText(const DeviceConfig& cfg, GprsTextField which) {
  const char* field = TextField(cfg, which);
  if (field == nullptr) return {};
  const size_t size = TextFieldSize(which);
  // The search stops at the field's end, since a text of full length has no zero byte; the whole
  // field is then the text.
  const void* nul = std::memchr(field, 0, size);
  return std::string(field, nul ? size_t(static_cast<const char*>(nul) - field) : size);
}

std::string GetText(const DeviceConfig& cfg, int index) {
  return ValidTextIndex(index) ? GetText(cfg, GprsTextField(index)) : std::string();
}

// The length is checked after conversion, so a Cyrillic letter counts as one byte rather than its
// two in UTF-8.
bool SetTextUtf8(DeviceConfig* cfg, GprsTextField which, std::string_view utf8) {
  const std::optional<std::string> bytes = Utf8ToCp1251(utf8);
  return bytes && SetText(cfg, which, *bytes);
}

// When the bytes cannot be decoded, `utf8` is emptied and the result is false, which tells this
// case from an empty field.
bool GetTextUtf8(const DeviceConfig& cfg, GprsTextField which, std::string* utf8) {
  std::optional<std::string> text = Cp1251ToUtf8(GetText(cfg, which));
  utf8->assign(text ? *text : std::string());
  return text.has_value();
}

bool TextShownExactly(const DeviceConfig& cfg, GprsTextField which) {
  const char* field = TextField(cfg, which);
  const std::string text = GetText(cfg, which);
  // Bytes behind the first zero are never shown, and SetText would write them as zeros, so
  // anything else there would be lost.
  for (size_t i = text.size(); i < TextFieldSize(which); ++i)
    if (field[i] != '\0') return false;
  return Cp1251ToUtf8(text).has_value();
}

}  // namespace orvanta
