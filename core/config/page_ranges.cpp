#include "config/page_ranges.h"

#include "config/config_fields.h"
#include "config/field_groups.h"
#include "config/text_fields.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

using Fields = std::vector<FieldOutOfRange>;

std::string Range(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

// A choice the page offers as the codes first..last.
void Choice(Fields& out, const std::string& name, unsigned value, int first, int last) {
  if (int(value) < first || int(value) > last) out.push_back({name, std::to_string(value), Range(first, last)});
}

void Phone(Fields& out, const char* name, const uint8_t* bcd) {
  if (!PhoneShownExactly(bcd))
    out.push_back({name, HexBytes(bcd, kPhoneFieldSize), text::UserText(OV_TEXT("пусто или от 7 до 16 цифр"))});
}

// The password's bytes are a secret: only that it cannot be held is told.
void Text(Fields& out, const char* name, const DeviceConfig& cfg, GprsTextField which, const char* field,
          bool secret) {
  if (TextShownExactly(cfg, which)) return;
  out.push_back({name, secret ? "set" : HexBytes(field, TextFieldSize(which)),
                 text::UserText(OV_TEXT("текст Windows-1251, после него нули"))});
}

}  // namespace

std::vector<FieldOutOfRange> FieldsOutOfPageRange(const DeviceConfig& cfg) {
  Fields out;
  // The order of DescribeConfig, so both lists read alike.
  Text(out, "apn", cfg, GprsTextField::Apn, cfg.apn, false);
  Text(out, "login", cfg, GprsTextField::Login, cfg.login, false);
  Text(out, "password", cfg, GprsTextField::Password, cfg.password, true);
  if (!PinShownExactly(cfg.simPin)) out.push_back({"simPin", "set", text::UserText(OV_TEXT("пусто или до 8 цифр"))});
  Phone(out, "hangUpNumber", cfg.hangUpNumber);
  Phone(out, "smsCenter", cfg.smsCenter);
  Phone(out, "smsNumber1", cfg.smsNumber1);
  Phone(out, "smsNumber2", cfg.smsNumber2);
  // The voice page's melody list: off, "1".."10".
  Choice(out, "voice.melody", GetVoice(cfg).melody, 0, 10);
  // The SMS page's radio buttons: commands from anyone, number 1, nobody;
  // replies only to number 1, to the sender and/or number 1, none.
  const SmsGroup sms = GetSms(cfg);
  Choice(out, "sms.commandSource", sms.commandSource, 0, 2);
  Choice(out, "sms.replyMode", sms.replyMode, 0, 4);
  const HwModeGroup hw = GetHwMode(cfg);
  // The inputs page's lists: discrete input, pulse detector.
  for (int k = 0; k < 5; ++k) Choice(out, "hwMode.inputMode." + std::to_string(k), hw.inputMode[k], 0, 1);
  // The general page's radio buttons: GLONASS + GPS, GPS, GLONASS.
  Choice(out, "hwMode.navSystem", hw.navSystem, 0, 2);
  return out;
}

std::string OutOfRangeLines(const std::vector<FieldOutOfRange>& fields) {
  std::string lines;
  for (const FieldOutOfRange& f : fields) lines += f.name + ": " + f.value + " (" + f.allowed + ")\n";
  return lines;
}

}  // namespace orvanta
