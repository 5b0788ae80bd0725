/*
 * Turns a configuration record into an ordered JSON tree, and such a tree into "name: value"
 * lines. ConfigToJson unpacks the packed fields through the Get and Format helpers and copies
 * plain numbers straight from the record. JsonToLines works on the finished tree alone, so a field
 * added there appears in both forms, and secrets must already be masked in the tree.
 */
#include "config_json.h"

#include "config/field_groups.h"
#include "config/text_fields.h"
#include "text/cp1251.h"

namespace orvanta::cli {
namespace {

using Json = nlohmann::ordered_json;

// Record texts are Windows-1251; a byte without a character shows as "?".
std::string RecordText(const OVDRV_DevCfg_t& cfg, OVDRV_TextField which) {
  // The strict conversion comes first. If it fails, byte 0x98, the one code Windows-1251 leaves
  // undefined, is replaced and the raw text converted again: bytes 41 98 42 show as "A?B". Raw
  // bytes must not enter the tree, because the JSON library throws when dumping invalid UTF-8.
  std::string utf8;
  if (GetTextUtf8(cfg, which, &utf8)) return utf8;
  std::string raw = GetText(cfg, which);
  for (char& c : raw)
    if (static_cast<unsigned char>(c) == 0x98) c = '?';
  return Cp1251ToUtf8(raw).value_or(std::string());
}

// Array index 0 is input IN1, up to index 4 for IN5.
Json Edges(const OVDRV_InputEdges_t& edges) {
  Json json = Json::object();
  for (int i = 0; i < 5; ++i)
    json["IN" + std::to_string(i + 1)] = {{"rising", edges.rising[i]}, {"falling", edges.falling[i]}};
  return json;
}

Json SmsEvents(const OVDRV_SmsEvents_t& events) {
  return {{"edges", Edges(events.edges)},
          {"periodEnabled", events.periodEnabled},
          {"distanceEnabled", events.distanceEnabled}};
}

// A text without control characters prints as it is; any other value (and a
// text that would break the line or steer the terminal) prints as JSON.
bool IsPlainText(const Json& value) {
  // Numbers, booleans and nulls are not strings, so they take the JSON form as well.
  if (!value.is_string()) return false;
  // Read as unsigned char, the bytes of a Cyrillic letter in UTF-8 are 0x80 or higher and pass; as
  // signed values they would fall below 0x20 and count as control characters.
  for (unsigned char c : value.get_ref<const std::string&>())
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// An empty secret stays empty even when masked, so the reader can tell an unset password from a
// hidden one. The word "set" gives away neither text nor length.
Json Secret(const std::string& value, bool show) { return show || value.empty() ? value : std::string("set"); }

}  // namespace

Json ConfigToJson(const OVDRV_DevCfg_t& cfg, bool showSecrets) {
  Json json;
  json["serverIp"] = FormatServerIp(cfg);
  json["serverPort"] = cfg.serverPort;
  // The record counts half minutes. The division drops an odd half, so 5 gives 2 minutes, and the
  // raw count is kept beside it to lose nothing.
  json["gprsSession"] = {{"halfMinutes", cfg.gprsSession}, {"minutes", cfg.gprsSession / 2}};
  json["apn"] = RecordText(cfg, OVDRV_TextField::Apn);
  json["login"] = RecordText(cfg, OVDRV_TextField::Login);
  json["password"] = Secret(RecordText(cfg, OVDRV_TextField::Password), showSecrets);
  json["simPin"] = Secret(FormatSimPin(cfg), showSecrets);

  const OVDRV_Flags_t flags = GetFlags(cfg);
  const std::string hangUp = FormatPhone(cfg, OVDRV_PhoneField::HangUp);
  // The plus is added only to a number that exists; otherwise the flag alone would show a lone
  // "+".
  json["hangUpNumber"] = flags.hangUpIntl && !hangUp.empty() ? "+" + hangUp : hangUp;
  json["smsCenter"] = FormatPhone(cfg, OVDRV_PhoneField::SmsCenter);
  json["smsNumber1"] = FormatPhone(cfg, OVDRV_PhoneField::SmsNumber1);
  json["smsNumber2"] = FormatPhone(cfg, OVDRV_PhoneField::SmsNumber2);

  const OVDRV_Voice_t voice = GetVoice(cfg);
  json["voice"] = {{"autoAnswer", voice.autoAnswer},   {"volumeCopy", voice.volumeCopy},
                   {"melody", voice.melody},           {"micSensitivity", voice.micSensitivity},
                   {"volume", voice.volume},           {"attenuation", voice.attenuation},
                   {"echoMode", voice.echoMode}};
  json["flags"] = {{"hangUpIntl", flags.hangUpIntl}, {"otherProtocol", flags.otherProtocol}};

  json["sms1"] = {{"distance", cfg.sms1Distance},
                  {"period", cfg.sms1Period},
                  {"events", SmsEvents(GetSmsEvents(cfg, OVDRV_SmsStream::One))}};
  json["sms2"] = {{"distance", cfg.sms2Distance},
                  {"period", cfg.sms2Period},
                  {"events", SmsEvents(GetSmsEvents(cfg, OVDRV_SmsStream::Two))}};
  const OVDRV_Sms_t sms = GetSms(cfg);
  json["sms"] = {{"commandSource", sms.commandSource},         {"replyMode", sms.replyMode},
                 {"stream1Text", sms.stream1Text},             {"stream2Text", sms.stream2Text},
                 {"stream1MinInterval", sms.stream1MinInterval}, {"stream2MinInterval", sms.stream2MinInterval}};

  const OVDRV_Log_t log = GetLog(cfg);
  Json analog = Json::array();
  // The settings come from the unpacked log structure, but the value comes from the record itself;
  // both use the same index, where 0 is AN1.
  for (int i = 0; i < 3; ++i)
    analog.push_back({{"input", "AN" + std::to_string(i + 1)},
                      {"enabled", log.anEnabled[i]},
                      {"change", log.anChange[i]},
                      {"filter", log.anFilter[i]},
                      {"value", cfg.anValue[i]}});
  json["log"] = {{"edges", Edges(log.edges)},
                 {"periodEnabled", log.periodEnabled},
                 {"distanceEnabled", log.distanceEnabled},
                 {"courseEnabled", log.courseEnabled},
                 {"speedEnabled", log.speedEnabled},
                 {"counter1Enabled", log.counter1Enabled},
                 {"analog", analog}};
  json["logDistance"] = cfg.logDistance;
  json["logMaxPeriod"] = cfg.logMaxPeriod;
  json["logMinPeriod"] = cfg.logMinPeriod;
  json["logCounter1"] = cfg.logCounter1;
  json["zeroSpeed"] = cfg.zeroSpeed;
  json["logCourse"] = cfg.logCourse;
  json["logSpeed"] = cfg.logSpeed;

  const OVDRV_GprsOmit_t omit = GetGprsOmit(cfg);
  json["gprsOmit"] = {{"altitude", omit.altitude}, {"course", omit.course}, {"counter1", omit.counter1},
                      {"an3", omit.an3},           {"an2", omit.an2},       {"an1", omit.an1}};

  const OVDRV_HwMode_t hw = GetHwMode(cfg);
  // The modes are small integers and print as numbers, not as characters.
  Json inputs = Json::array();
  for (uint8_t mode : hw.inputMode) inputs.push_back(mode);
  json["hwMode"] = {{"hangUpCall", hw.hangUpCall},
                    {"inputMode", inputs},
                    {"freezeWhenStill", hw.freezeWhenStill},
                    {"batteryCharging", hw.batteryCharging},
                    {"fuelSensor", {hw.fuelSensor[0], hw.fuelSensor[1], hw.fuelSensor[2]}},
                    {"navSystem", hw.navSystem}};
  return json;
}

// Flattening gives each leaf its path, with array elements named by index, so the first analog
// input appears as "log.analog.0.input". The tree must be a non-empty object or array: a bare
// value flattens to an empty key, and cutting its leading slash would throw.
std::string JsonToLines(const Json& json) {
  std::string lines;
  const Json flat = json.flatten();
  for (const auto& [key, value] : flat.items()) {
    // "/log/edges/IN1/rising" -> "log.edges.IN1.rising"
    std::string name = key.substr(1);
    for (char& c : name)
      if (c == '/') c = '.';
    // A line break inside a text comes out escaped and quoted, so a field keeps to one line.
    lines += name + ": " + (IsPlainText(value) ? value.get<std::string>() : value.dump()) + "\n";
  }
  return lines;
}

}  // namespace orvanta::cli
