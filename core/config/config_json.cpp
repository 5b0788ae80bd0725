/*
 * Builds an ordered JSON tree from a configuration record and turns such a tree into flat text
 * lines. ConfigToJson takes texts, PIN and phone numbers from DescribeConfig, decodes the packed
 * words through the Get functions of the field groups, and adds the bits those groups do not carry
 * as raw "reserved" values. JsonToLines works from the finished tree alone, so a key added to the
 * tree is printed without further change. The order of the assignments is the order of the output.
 */
#include "config/config_json.h"

#include <map>

#include "config/config_fields.h"
#include "config/field_groups.h"
#include "config/text_fields.h"

namespace orvanta::config {
namespace {

using Json = nlohmann::ordered_json;

Json Edges(const InputEdges& edges) {
  Json json = Json::object();
  for (int i = 0; i < 5; ++i)
    json["IN" + std::to_string(i + 1)] = {{"rising", edges.rising[i]}, {"falling", edges.falling[i]}};
  return json;
}

// The group drops bits 12-15, so the raw word comes along to supply them. A word of 0x1401 gives
// IN1 rising (bit 0), periodEnabled (bit 10) and "reserved" as "0x1000".
Json SmsEvents(const SmsEventsGroup& events, uint16_t word) {
  return {{"edges", Edges(events.edges)},
          {"periodEnabled", events.periodEnabled},
          {"distanceEnabled", events.distanceEnabled},
          {"reserved", RawBits(word & kSmsEventsUnownedBits, 4)}};
}

// A text without control characters prints as it is; any other value (and a
// text that would break the line or steer the terminal) prints as JSON.
bool IsPlainText(const Json& value) {
  // Numbers and booleans stop here and are printed with dump(); the caller's get<std::string>()
  // would throw on them.
  if (!value.is_string()) return false;
  // Read as unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and count as
  // control characters.
  for (unsigned char c : value.get_ref<const std::string&>())
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

Json ConfigToJson(const DeviceConfig& cfg, bool showSecrets) {
  // Texts, PIN and phone numbers as the configuration's field list shows
  // them: with their stored bytes when the text alone would not give them back.
  std::map<std::string, std::string> shown;
  // showSecrets takes effect only through this call. Reading the password or simPin straight from
  // cfg further down would bypass it.
  for (const ConfigField& field : DescribeConfig(cfg, showSecrets)) shown[field.name] = field.value;
  Json json;
  json["serverIp"] = FormatServerIp(cfg);
  json["serverPort"] = cfg.serverPort;
  // Integer division drops an odd half-minute: 5 half-minutes read as 2 minutes, so halfMinutes is
  // the exact value.
  json["gprsSession"] = {{"halfMinutes", cfg.gprsSession}, {"minutes", cfg.gprsSession / 2}};
  // These keys must match the field names DescribeConfig uses; for an unknown name the map's
  // operator[] gives an empty string without an error.
  for (const char* name : {"apn", "login", "password", "simPin", "hangUpNumber", "smsCenter", "smsNumber1", "smsNumber2"})
    json[name] = shown[name];

  const FlagsGroup flags = GetFlags(cfg);
  const VoiceGroup voice = GetVoice(cfg);
  json["voice"] = {{"autoAnswer", voice.autoAnswer},   {"volumeCopy", voice.volumeCopy},
                   {"melody", voice.melody},           {"micSensitivity", voice.micSensitivity},
                   {"volume", voice.volume},           {"attenuation", voice.attenuation},
                   {"echoMode", voice.echoMode}};
  // Must follow the assignment above, which replaces the whole "voice" object.
  json["voice"]["reserved"] = RawBits(cfg.voice & kVoiceUnownedBits, 8);
  json["flags"] = {{"hangUpIntl", flags.hangUpIntl},
                   {"otherProtocol", flags.otherProtocol},
                   {"reserved", RawBits(cfg.flags & kFlagsUnownedBits, 8)}};

  json["sms1"] = {{"distance", cfg.sms1Distance},
                  {"period", cfg.sms1Period},
                  {"events", SmsEvents(GetSmsEvents(cfg, SmsStream::One), cfg.sms1Events)}};
  json["sms2"] = {{"distance", cfg.sms2Distance},
                  {"period", cfg.sms2Period},
                  {"events", SmsEvents(GetSmsEvents(cfg, SmsStream::Two), cfg.sms2Events)}};
  const SmsGroup sms = GetSms(cfg);
  json["sms"] = {{"commandSource", sms.commandSource},         {"replyMode", sms.replyMode},
                 {"stream1Text", sms.stream1Text},             {"stream2Text", sms.stream2Text},
                 {"stream1MinInterval", sms.stream1MinInterval}, {"stream2MinInterval", sms.stream2MinInterval},
                 {"reserved", RawBits(cfg.sms & kSmsUnownedBits, 8)}};

  const LogGroup log = GetLog(cfg);
  // Array positions start at 0 while input names start at 1, so the flattened name
  // "log.analog.0.filter" belongs to AN1.
  Json analog = Json::array();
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
                 {"analog", analog},
                 {"reserved", RawBits(cfg.log & kLogUnownedBits, 8)}};
  json["logDistance"] = cfg.logDistance;
  json["logMaxPeriod"] = cfg.logMaxPeriod;
  json["logMinPeriod"] = cfg.logMinPeriod;
  json["logCounter1"] = cfg.logCounter1;
  json["zeroSpeed"] = cfg.zeroSpeed;
  json["logCourse"] = cfg.logCourse;
  json["logSpeed"] = cfg.logSpeed;

  const GprsOmitGroup omit = GetGprsOmit(cfg);
  json["gprsOmit"] = {{"altitude", omit.altitude}, {"course", omit.course}, {"counter1", omit.counter1},
                      {"an3", omit.an3},           {"an2", omit.an2},       {"an1", omit.an1},
                      {"reserved", RawBits(cfg.gprsOmit & kGprsOmitUnownedBits, 2)}};

  const HwModeGroup hw = GetHwMode(cfg);
  Json inputs = Json::array();
  for (uint8_t mode : hw.inputMode) inputs.push_back(mode);
  json["hwMode"] = {{"hangUpCall", hw.hangUpCall},
                    {"inputMode", inputs},
                    {"freezeWhenStill", hw.freezeWhenStill},
                    {"batteryCharging", hw.batteryCharging},
                    {"fuelSensor", {hw.fuelSensor[0], hw.fuelSensor[1], hw.fuelSensor[2]}},
                    {"navSystem", hw.navSystem},
                    {"reserved", RawBits(cfg.Hw_Mode & kHwModeUnownedBits, 8)}};
  // Printed although it has no use, so that records differing only in this byte do not look alike.
  json["unused159"] = cfg.unused159;
  return json;
}

// Expects a non-empty object or array. Anything else flattens to a single empty key, on which
// substr(1) throws std::out_of_range.
std::string JsonToLines(const Json& json) {
  std::string lines;
  // Kept in a named variable because items() only refers to the object and a temporary could be
  // gone before the loop runs.
  const Json flat = json.flatten();
  for (const auto& [key, value] : flat.items()) {
    // "/log/edges/IN1/rising" -> "log.edges.IN1.rising"
    std::string name = key.substr(1);
    // Flattening writes a slash inside a key as "~1", so each slash found here separates two
    // levels.
    for (char& c : name)
      if (c == '/') c = '.';
    lines += name + ": " + (IsPlainText(value) ? value.get<std::string>() : value.dump()) + "\n";
  }
  return lines;
}

}  // namespace orvanta::config
