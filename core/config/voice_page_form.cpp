/*
 * Translates the voice page's controls to and from the record. Both directions work on the
 * unpacked voice, mode and flag groups. Storing starts from the record's current groups and writes
 * them back only after the phone number has been accepted, so a refusal changes nothing.
 */
#include "config/voice_page_form.h"

#include "config/field_groups.h"
#include "config/page_text.h"
#include "config/text_fields.h"

namespace orvanta {

namespace {
std::string WithoutPlus(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '+') out.push_back(c);
  }
  return out;
}
}  // namespace

VoicePageForm LoadVoicePage(const DeviceConfig& cfg) {
  const VoiceGroup voice = GetVoice(cfg);
  VoicePageForm form;
  form.volume = voice.volume;
  form.echoMode = voice.echoMode;
  form.microphone = voice.micSensitivity;
  form.attenuation = voice.attenuation;
  form.melodyOn = voice.melody != 0;
  // Melodies above 10 are none the list offers: no selection.
  form.melody = voice.melody == 0 ? 0 : voice.melody <= 10 ? voice.melody - 1 : -1;
  form.autoAnswerOn = voice.autoAnswer != 0;
  // The record keeps the list index plus one, with 0 for off: a stored 3 selects index 2.
  form.rings = voice.autoAnswer == 0 ? 0 : voice.autoAnswer - 1;
  const std::string digits = FormatPhone(cfg, PhoneField::HangUp);
  form.numberText = digits.empty() ? std::string(kEmptyPlaceholder)
                                   : (GetFlags(cfg).hangUpIntl ? "+" : "") + digits;
  form.hangUpOn = GetHwMode(cfg).hangUpCall;
  return form;
}

bool StoreVoicePage(const VoicePageForm& form, DeviceConfig* cfg) {
  VoiceGroup voice = GetVoice(*cfg);
  HwModeGroup hw = GetHwMode(*cfg);
  FlagsGroup flags = GetFlags(*cfg);
  voice.volume = voice.volumeCopy = uint8_t(form.volume);
  voice.echoMode = uint8_t(form.echoMode);
  // No selection (-1) also becomes 0, the same value as melody off.
  voice.melody = form.melodyOn ? uint8_t(form.melody + 1) : 0;
  voice.autoAnswer = form.autoAnswerOn ? uint8_t(form.rings + 1) : 0;
  voice.attenuation = uint8_t(form.attenuation);
  voice.micSensitivity = uint8_t(form.microphone);

  std::string number = form.numberText;
  flags.hangUpIntl = number.starts_with('+');
  // Only a number with a leading "+" is stripped. A "+" further inside stays otherwise, and
  // SetPhone refuses it.
  if (flags.hangUpIntl) number = WithoutPlus(number);
  if (number == kEmptyPlaceholder) number.clear();
  // Must come before the group setters below, as this is the one step that can fail.
  if (!SetPhone(cfg, PhoneField::HangUp, number)) return false;

  hw.hangUpCall = form.hangUpOn;
  SetVoice(cfg, voice);
  SetHwMode(cfg, hw);
  SetFlags(cfg, flags);
  return true;
}

std::string NormalisedHangUpNumber(std::string_view text) {
  // "+12+34" becomes "+1234" and "12+34" becomes "1234".
  return (text.starts_with('+') ? "+" : "") + WithoutPlus(text);
}

// Volume 7 with list index 0 gives 701.
int MelodyTestCode(int volume, int melodyIndex) { return volume * 100 + melodyIndex + 1; }

}  // namespace orvanta
