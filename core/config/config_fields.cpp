/*
 * Turns a configuration record into a flat list of named text values and compares two records
 * through such lists. DescribeConfig unpacks the packed words with the Get functions of
 * field_groups.h, formats the values with the helpers above it and adds the unowned bits as raw
 * hex. It appends the same fields in the same order whatever the record holds, and CompareConfigs
 * relies on that to pair two lists by index. Field names are fixed, while many values are in the
 * user's language, so the values suit display rather than parsing.
 */
#include "config/config_fields.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "config/field_groups.h"
#include "config/text_fields.h"
#include "text/cp1251.h"
#include "text/user_language.h"

namespace orvanta {

namespace {

using orvanta::text::UserFormat;
using orvanta::text::UserText;
using Fields = std::vector<ConfigField>;

// Not marked with OV_TEXT and not passed through UserText, so these read the same in every
// language.
constexpr const char* kSet = "set";
constexpr const char* kNotSet = "not set";

std::string Bool(bool value) { return value ? "true" : "false"; }
std::string Number(long value) { return std::to_string(value); }
// `unit` is a Russian unit marked with OV_TEXT, shown in the user's language.
std::string WithUnit(long value, const char* unit) { return Number(value) + " " + UserText(unit); }

std::string No() { return UserText(OV_TEXT("нет")); }

// The display, and the stored bytes behind it when the display alone would
// not give them back.
std::string Exact(std::string shown, bool givesBackTheBytes, const void* bytes, size_t size) {
  // With nothing to show, the bytes stand alone as "[12 AB]"; otherwise they follow the text, as
  // in "abc [61 62 63 00 01]". This keeps two records apart when their displays alone would look
  // equal.
  if (givesBackTheBytes) return shown;
  return (shown.empty() ? std::string() : shown + " ") + "[" + HexBytes(bytes, size) + "]";
}

std::string Phone(const uint8_t* bcd) {
  return Exact(FormatPhoneBytes(bcd), PhoneShownExactly(bcd), bcd, kPhoneFieldSize);
}

// A text field: its characters up to the first NUL, exact when only zeros
// follow them and they are Windows-1251 text.
std::string Text(const DeviceConfig& cfg, GprsTextField which, const char* field) {
  // Text that cannot be converted becomes an empty string here, leaving the stored bytes to
  // represent the field.
  const std::optional<std::string> utf8 = Cp1251ToUtf8(GetText(cfg, which));
  return Exact(utf8.value_or(std::string()), TextShownExactly(cfg, which), field, TextFieldSize(which));
}

// Any bytes shown are in memory order, lowest first: a PIN word of 0x1234FFFF would appear as "FF
// FF 34 12".
std::string SimPin(uint32_t pin) { return Exact(FormatPin(pin), PinShownExactly(pin), &pin, sizeof pin); }

// `empty` is passed in because the caller knows what an unset value looks like: an empty text for
// the password, kEmptyPin for the SIM PIN.
std::string Secret(const std::string& shown, bool empty, bool showSecrets) {
  if (showSecrets) return shown;
  return empty ? kNotSet : kSet;
}

// Speeds are stored in knots and shown in km/h with the pages' factor 1.853.
long KnotsAsKmh(unsigned knots) { return long(knots * 1.853 + 0.5); }

std::string HalfMinutes(unsigned halfMinutes) {
  // An odd count leaves half a minute: 5 is shown as 2 minutes 30 seconds, 4 as 2 minutes.
  return UserFormat(halfMinutes % 2 ? OV_TEXT("%s минут 30 секунд") : OV_TEXT("%s минут"),
                    Number(halfMinutes / 2).c_str());
}

std::string AnalogFilter(unsigned code) {
  static const char* const kPeriods[] = {OV_TEXT("90 секунд"), OV_TEXT("30 секунд"), OV_TEXT("10 секунд"),
                                        OV_TEXT("3 секунды")};
  // The mask keeps the index within the four periods.
  return UserText(kPeriods[code & 3]);
}

std::string InputMode(unsigned mode) {
  if (mode == 0) return UserText(OV_TEXT("Дискретный вход"));
  if (mode == 1) return UserText(OV_TEXT("Детектор импульсов"));
  // A code without a name is shown as its number, so it stays visible and can be told from the
  // named ones.
  return Number(mode);
}

std::string NavSystem(unsigned value) {
  static const char* const kNames[] = {OV_TEXT("ГЛОНАСС + GPS"), "GPS", OV_TEXT("ГЛОНАСС")};
  // Three names cover 0 to 2; the bound keeps any larger code from reading past the table and
  // shows it as a number.
  return value < 3 ? UserText(kNames[value]) : Number(value);
}

// Bits 12-13: 0 and 2 both read "always" on the page, so the code is shown too.
std::string BatteryCharging(unsigned code) {
  static const char* const kNames[] = {OV_TEXT("Всегда"), OV_TEXT("зажигание больше 2 В"), OV_TEXT("Всегда"),
                                       OV_TEXT("зажигание меньше 0,5 В")};
  return std::string(UserText(kNames[code & 3])) + " (" + Number(code) + ")";
}

std::string EchoMode(unsigned mode) {
  return mode == 0 ? UserText(OV_TEXT("Запрещен")) : UserFormat(OV_TEXT("Алгоритм %u"), mode);
}

// Adds ten fields, rising before falling for each input. Names count from IN1 while the arrays
// count from 0.
void AddEdges(Fields& out, const std::string& prefix, const InputEdges& edges) {
  for (int i = 0; i < 5; ++i) {
    const std::string input = prefix + ".IN" + std::to_string(i + 1);
    out.push_back({input + ".rising", Bool(edges.rising[i])});
    out.push_back({input + ".falling", Bool(edges.falling[i])});
  }
}

void AddSmsStream(Fields& out, const char* name, uint16_t distance, uint16_t period, uint16_t eventsWord,
                  const SmsEventsGroup& events) {
  const std::string prefix = name;
  out.push_back({prefix + ".distance", WithUnit(distance, OV_TEXT("метров"))});
  out.push_back({prefix + ".period", WithUnit(period, OV_TEXT("секунд"))});
  AddEdges(out, prefix + ".events.edges", events.edges);
  out.push_back({prefix + ".events.periodEnabled", Bool(events.periodEnabled)});
  out.push_back({prefix + ".events.distanceEnabled", Bool(events.distanceEnabled)});
  // The raw word is passed next to the unpacked group because the group has no place for these
  // bits: a word of 0x3001 gives "0x3000" here, and its bit 0 appears as IN1.rising.
  out.push_back({prefix + ".events.reserved", RawBits(eventsWord & kSmsEventsUnownedBits, 4)});
}

}  // namespace

std::string RawBits(uint32_t value, int hexDigits) {
  char text[16];
  // `hexDigits` is a minimum width, padded with zeros. The widest form used here, "0x" and eight
  // digits, takes 11 bytes with its terminator and fits the buffer.
  std::snprintf(text, sizeof text, "0x%0*X", hexDigits, value);
  return text;
}

std::string HexBytes(const void* data, size_t size) {
  std::string text;
  char byte[4];
  for (size_t i = 0; i < size; ++i) {
    // The buffer holds exactly a space, two digits and the terminator. The first byte gets no
    // space, and a size of 0 gives an empty string.
    std::snprintf(byte, sizeof byte, "%s%02X", i ? " " : "", static_cast<const uint8_t*>(data)[i]);
    text += byte;
  }
  return text;
}

// Append every field unconditionally, even when it is empty or off. A field present in one
// record's list but not in another's would shift the rest and make CompareConfigs pair unrelated
// values.
std::vector<ConfigField> DescribeConfig(const DeviceConfig& cfg, bool showSecrets) {
  Fields out;
  out.push_back({"serverIp", FormatServerIp(cfg)});
  out.push_back({"serverPort", Number(cfg.serverPort)});
  out.push_back({"gprsSession", HalfMinutes(cfg.gprsSession)});
  out.push_back({"apn", Text(cfg, GprsTextField::Apn, cfg.apn)});
  out.push_back({"login", Text(cfg, GprsTextField::Login, cfg.login)});
  const std::string password = Text(cfg, GprsTextField::Password, cfg.password);
  // Emptiness is judged on the text with any stored bytes added, so a password with no readable
  // characters but with bytes shown in brackets reads "set".
  out.push_back({"password", Secret(password, password.empty(), showSecrets)});
  out.push_back({"simPin", Secret(SimPin(cfg.simPin), cfg.simPin == kEmptyPin, showSecrets)});

  const FlagsGroup flags = GetFlags(cfg);
  const std::string hangUp = Phone(cfg.hangUpNumber);
  // An empty number gets no "+"; the flag is still listed on its own below, so it is not lost.
  out.push_back({"hangUpNumber", flags.hangUpIntl && !hangUp.empty() ? "+" + hangUp : hangUp});
  out.push_back({"smsCenter", Phone(cfg.smsCenter)});
  out.push_back({"smsNumber1", Phone(cfg.smsNumber1)});
  out.push_back({"smsNumber2", Phone(cfg.smsNumber2)});

  const VoiceGroup voice = GetVoice(cfg);
  out.push_back({"voice.autoAnswer",
                 voice.autoAnswer ? UserFormat(OV_TEXT("после %u-го гудка"), unsigned(voice.autoAnswer)) : No()});
  out.push_back({"voice.volumeCopy", Number(voice.volumeCopy)});
  out.push_back({"voice.melody", voice.melody ? Number(voice.melody) : No()});
  out.push_back({"voice.micSensitivity", Number(voice.micSensitivity)});
  out.push_back({"voice.volume", Number(voice.volume)});
  out.push_back({"voice.attenuation", Number(voice.attenuation)});
  out.push_back({"voice.echoMode", EchoMode(voice.echoMode)});
  // Taken from the stored word, not from the group, so that bits without a named field are still
  // shown and compared.
  out.push_back({"voice.reserved", RawBits(cfg.voice & kVoiceUnownedBits, 8)});
  out.push_back({"flags.hangUpIntl", Bool(flags.hangUpIntl)});
  out.push_back({"flags.otherProtocol", Bool(flags.otherProtocol)});
  out.push_back({"flags.reserved", RawBits(cfg.flags & kFlagsUnownedBits, 8)});

  AddSmsStream(out, "sms1", cfg.sms1Distance, cfg.sms1Period, cfg.sms1Events, GetSmsEvents(cfg, SmsStream::One));
  AddSmsStream(out, "sms2", cfg.sms2Distance, cfg.sms2Period, cfg.sms2Events, GetSmsEvents(cfg, SmsStream::Two));
  const SmsGroup sms = GetSms(cfg);
  out.push_back({"sms.commandSource", Number(sms.commandSource)});
  out.push_back({"sms.replyMode", Number(sms.replyMode)});
  out.push_back({"sms.stream1Text", Bool(sms.stream1Text)});
  out.push_back({"sms.stream2Text", Bool(sms.stream2Text)});
  // Stored in units of 5 seconds: 12 reads 60 seconds, and the largest 7-bit value, 127, reads
  // 635.
  out.push_back({"sms.stream1MinInterval", WithUnit(5 * sms.stream1MinInterval, OV_TEXT("секунд"))});
  out.push_back({"sms.stream2MinInterval", WithUnit(5 * sms.stream2MinInterval, OV_TEXT("секунд"))});
  out.push_back({"sms.reserved", RawBits(cfg.sms & kSmsUnownedBits, 8)});

  const LogGroup log = GetLog(cfg);
  AddEdges(out, "log.edges", log.edges);
  out.push_back({"log.periodEnabled", Bool(log.periodEnabled)});
  out.push_back({"log.distanceEnabled", Bool(log.distanceEnabled)});
  out.push_back({"log.courseEnabled", Bool(log.courseEnabled)});
  out.push_back({"log.speedEnabled", Bool(log.speedEnabled)});
  out.push_back({"log.counter1Enabled", Bool(log.counter1Enabled)});
  for (int i = 0; i < 3; ++i) {
    // These names count from 0, unlike the IN1 to IN5 of the edges: log.analog.0 is AN1.
    const std::string prefix = "log.analog." + std::to_string(i);
    out.push_back({prefix + ".enabled", Bool(log.anEnabled[i])});
    out.push_back({prefix + ".change", UserText(log.anChange[i] ? OV_TEXT("изменение") : OV_TEXT("порог"))});
    out.push_back({prefix + ".filter", AnalogFilter(log.anFilter[i])});
    out.push_back({prefix + ".value", Number(cfg.anValue[i])});
  }
  out.push_back({"log.reserved", RawBits(cfg.log & kLogUnownedBits, 8)});
  out.push_back({"logDistance", WithUnit(cfg.logDistance, OV_TEXT("метров"))});
  out.push_back({"logMaxPeriod", WithUnit(cfg.logMaxPeriod, OV_TEXT("секунд"))});
  // Zero means no limit, so it reads as "no" rather than as 0 seconds.
  out.push_back({"logMinPeriod", cfg.logMinPeriod ? WithUnit(cfg.logMinPeriod, OV_TEXT("секунд")) : No()});
  out.push_back({"logCounter1", Number(cfg.logCounter1)});
  out.push_back({"zeroSpeed", WithUnit(KnotsAsKmh(cfg.zeroSpeed), OV_TEXT("км/час"))});
  out.push_back({"logCourse", WithUnit(cfg.logCourse, OV_TEXT("градусов"))});
  out.push_back({"logSpeed", WithUnit(KnotsAsKmh(cfg.logSpeed), OV_TEXT("км/час"))});

  const GprsOmitGroup omit = GetGprsOmit(cfg);
  // True means that the part is left out of the reports, not that it is sent.
  out.push_back({"gprsOmit.altitude", Bool(omit.altitude)});
  out.push_back({"gprsOmit.course", Bool(omit.course)});
  out.push_back({"gprsOmit.counter1", Bool(omit.counter1)});
  out.push_back({"gprsOmit.an3", Bool(omit.an3)});
  out.push_back({"gprsOmit.an2", Bool(omit.an2)});
  out.push_back({"gprsOmit.an1", Bool(omit.an1)});
  out.push_back({"gprsOmit.reserved", RawBits(cfg.gprsOmit & kGprsOmitUnownedBits, 2)});

  const HwModeGroup hw = GetHwMode(cfg);
  out.push_back({"hwMode.hangUpCall", Bool(hw.hangUpCall)});
  // Numbered from 0 as well: hwMode.inputMode.0 is IN1.
  for (int i = 0; i < 5; ++i) out.push_back({"hwMode.inputMode." + std::to_string(i), InputMode(hw.inputMode[i])});
  out.push_back({"hwMode.freezeWhenStill", Bool(hw.freezeWhenStill)});
  out.push_back({"hwMode.batteryCharging", BatteryCharging(hw.batteryCharging)});
  for (int i = 0; i < 3; ++i) out.push_back({"hwMode.fuelSensor." + std::to_string(i), Bool(hw.fuelSensor[i])});
  out.push_back({"hwMode.navSystem", NavSystem(hw.navSystem)});
  out.push_back({"hwMode.reserved", RawBits(cfg.Hw_Mode & kHwModeUnownedBits, 8)});
  // Listed although it has no meaning on a page, so that records differing only in this byte still
  // compare as different.
  out.push_back({"unused159", Number(cfg.unused159)});
  return out;
}

// Describes each record in full to find the differences, and once more with the secrets hidden if
// they must not be shown. All four lists have the same fields in the same order, so one index
// serves them all.
std::vector<ConfigDifference> CompareConfigs(const DeviceConfig& first,
                                                           const DeviceConfig& second, bool showSecrets) {
  // Compared by what the fields hold, hidden secrets included; shown as asked.
  const Fields a = DescribeConfig(first, true);
  const Fields b = DescribeConfig(second, true);
  const Fields aShown = showSecrets ? a : DescribeConfig(first, false);
  const Fields bShown = showSecrets ? b : DescribeConfig(second, false);
  std::vector<ConfigDifference> differences;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].value == b[i].value) continue;
    std::string other = bShown[i].value;
    // Reached only by the password and the SIM PIN when hidden, since other fields are shown just
    // as they were compared. Passwords "a" and "b" both read "set", and the suffix tells them
    // apart; an empty one against "b" already reads "not set" against "set".
    if (other == aShown[i].value) other += ", another value";
    differences.push_back({a[i].name, aShown[i].value, other});
  }
  return differences;
}

}  // namespace orvanta
