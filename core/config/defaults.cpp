#include "config/defaults.h"

#include <cstring>

#include "config/field_groups.h"
#include "config/text_fields.h"

namespace orvanta {

namespace {

bool FitsField(GprsTextField which, const std::string& text) {
  return text.size() <= TextFieldSize(which);
}

// Zero-fills the field and copies the text; unlike SetText an empty default
// is allowed and leaves the field empty.
void PutText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
}

}  // namespace

bool SetDefaults(DeviceConfig* cfg, const ConfigDefaults& defaults) {
  uint32_t pin = 0;
  if (cfg == nullptr || !FitsField(GprsTextField::Apn, defaults.apn) ||
      !FitsField(GprsTextField::Login, defaults.login) ||
      !FitsField(GprsTextField::Password, defaults.password) ||
      !CheckSimPin(defaults.simPin, &pin)) {
    return false;
  }

  cfg->serverIp = 0x7F000001;  // 127.0.0.1
  cfg->serverPort = 0;
  cfg->gprsSession = 0;
  PutText(cfg->apn, sizeof cfg->apn, defaults.apn);
  PutText(cfg->login, sizeof cfg->login, defaults.login);
  PutText(cfg->password, sizeof cfg->password, defaults.password);
  cfg->simPin = pin;

  SetVoice(cfg, VoiceGroup{.autoAnswer = 0,
                              .volumeCopy = 0,
                              .melody = 0,
                              .micSensitivity = 4,
                              .volume = 4,
                              .attenuation = 4,
                              .echoMode = 0});

  cfg->sms1Distance = cfg->sms1Period = 0;
  cfg->sms2Distance = cfg->sms2Period = 0;
  // Bits 0-13 cleared; bits 14-15 stay.
  cfg->sms1Events &= 0xC000u;
  cfg->sms2Events &= 0xC000u;
  // Bits 5-31 cleared: text formats off, minimum intervals 0; the command and
  // reply modes stay.
  cfg->sms &= 0x1Fu;
  // Every bit of the group cleared; bits 14-18 stay.
  SetLog(cfg, LogGroup{});

  cfg->logDistance = cfg->logMaxPeriod = cfg->logMinPeriod = cfg->logCounter1 = 0;
  cfg->zeroSpeed = cfg->logCourse = cfg->logSpeed = 0;
  std::memset(cfg->anValue, 0, sizeof cfg->anValue);

  // Bits 0-11 and 30-31 cleared; battery, fuel sensors, navigation system and
  // the unused bits 17-27 stay.
  cfg->Hw_Mode &= 0x3FFFF000u;
  return true;
}

}  // namespace orvanta
