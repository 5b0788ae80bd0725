#pragma once
// Text conversions of the configuration record: server address, SIM PIN,
// phone numbers and the three internet texts. Each setter checks its text and
// writes the field only when the check passes; the Check forms need no record.
//
// Encodings: address, PIN and phone texts are ASCII digits and dots. The
// internet texts (APN, login, password) are stored as single-byte
// Windows-1251: SetText/GetText move those bytes unchanged, the Utf8 forms
// convert for a UTF-8 caller.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/devcfg.h"

namespace orvanta {

// --- server address ---
// 7 to 15 characters; four decimal parts of 1-3 digits, each <= 255, each ended
// by "." or by the end of the text; spaces anywhere are skipped; whatever
// follows the "." after the fourth part is ignored.
bool CheckServerIp(std::string_view text, uint32_t* address = nullptr);
bool SetServerIp(DeviceConfig* cfg, std::string_view text);
std::string FormatServerIp(const DeviceConfig& cfg);
std::string FormatIpAddress(uint32_t address);

// --- SIM PIN ---
constexpr uint32_t kEmptyPin = 0xFFFFFFFF;
// At most 8 characters, all digits; the empty text is the empty PIN.
bool CheckSimPin(std::string_view text, uint32_t* pin = nullptr);
bool SetSimPin(DeviceConfig* cfg, std::string_view text);
std::string FormatSimPin(const DeviceConfig& cfg);
std::string FormatPin(uint32_t pin);
// Whether the PIN's digits, stored again, give back `pin` (the empty PIN
// included): what the PIN edit can hold.
bool PinShownExactly(uint32_t pin);

// --- phone numbers ---
enum class PhoneField { HangUp, SmsCenter, SmsNumber1, SmsNumber2 };

uint8_t* PhoneFieldBytes(DeviceConfig* cfg, PhoneField which);
const uint8_t* PhoneFieldBytes(const DeviceConfig& cfg, PhoneField which);

// Empty text = absent number (eight 0xFF bytes). Otherwise 7-16 digits, at
// least 7 of them from the first non-zero digit on. `bcd` (8 bytes) receives
// the encoded number when given.
bool CheckPhone(std::string_view text, uint8_t* bcd = nullptr);
bool SetPhone(DeviceConfig* cfg, PhoneField which, std::string_view text);
// Check of a stored 8-byte number (0xF only before the first digit, no
// 0xA-0xE, at least 7 digits, not all zero).
bool IsValidStoredPhone(const uint8_t* bcd);
// The stored digits, or an empty text when the field fails the check.
std::string FormatPhone(const DeviceConfig& cfg, PhoneField which);
std::string FormatPhoneBytes(const uint8_t* bcd);
// Whether the number's digits, stored again, give back its 8 bytes (an
// absent number included): what a number edit can hold.
bool PhoneShownExactly(const uint8_t* bcd);

// --- APN, login, password ---
enum class GprsTextField { Apn = 0, Login = 1, Password = 2 };

size_t TextFieldSize(GprsTextField which); // 32, 20, 20
// Windows-1251 bytes. False for an empty text and for a text longer than the
// field; otherwise the field is zero-filled and the text copied without a
// terminator.
bool CheckText(GprsTextField which, std::string_view text);
bool SetText(DeviceConfig* cfg, GprsTextField which, std::string_view text);
bool SetText(DeviceConfig* cfg, int index, std::string_view text);
// The field up to the first NUL or the field's end (Windows-1251 bytes).
std::string GetText(const DeviceConfig& cfg, GprsTextField which);
std::string GetText(const DeviceConfig& cfg, int index);

// UTF-8 forms: SetTextUtf8 also fails when a character has no Windows-1251
// form; GetTextUtf8 is empty-and-false when the stored bytes are not valid
// Windows-1251.
bool SetTextUtf8(DeviceConfig* cfg, GprsTextField which, std::string_view utf8);
bool GetTextUtf8(const DeviceConfig& cfg, GprsTextField which, std::string* utf8);
// Whether the field is Windows-1251 text with only zeros after it: what the
// page's edit can hold and store again byte for byte.
bool TextShownExactly(const DeviceConfig& cfg, GprsTextField which);

}  // namespace orvanta
