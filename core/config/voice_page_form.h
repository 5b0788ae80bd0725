#pragma once
// What the "Голосовая связь" page shows of a record and how it goes back:
// volume, microphone, echo suppression, the HANG UP button's call, the
// melody for callers and automatic answering.
#include <string>
#include <string_view>

#include "config/devcfg.h"

namespace orvanta {

struct VoicePageForm {
  int volume = 0, microphone = 0, attenuation = 0;  // sliders 0-7
  int echoMode = 0;       // "Запрещен", "Алгоритм 1".."Алгоритм 3"
  bool hangUpOn = false;  // call by the HANG UP button
  std::string numberText; // "---" when absent, "+" in front for an international number
  bool melodyOn = false;
  int melody = 0;         // list index of "1".."10"; -1 no selection
  bool autoAnswerOn = false;
  int rings = 0;          // list index of "1-го гудка".."7-го гудка"
  friend bool operator==(const VoicePageForm&, const VoicePageForm&) = default;
};

VoicePageForm LoadVoicePage(const DeviceConfig& cfg);

// Stores the page; false, with nothing of the page written, when the HANG
// UP number is refused.
bool StoreVoicePage(const VoicePageForm& form, DeviceConfig* cfg);

// The number edit's text after it loses the focus: only a leading "+" stays.
std::string NormalisedHangUpNumber(std::string_view text);

// The melody test's code: volume * 100 + melody number.
int MelodyTestCode(int volume, int melodyIndex);

}  // namespace orvanta
