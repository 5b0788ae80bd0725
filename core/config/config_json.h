#pragma once
// Every field of a configuration record as JSON: the plain numbers, the text
// forms of address, PIN, phones and texts (with their stored bytes when the
// text would not give them back), each packed word as its named fields plus
// its "reserved" bits that no page owns, and byte 159 as "unused159": what
// `orvanta-cli show-config` prints and the support bundle holds.
#include <nlohmann/json.hpp>

#include "config/devcfg.h"

namespace orvanta::config {

// The SIM PIN and the internet password are secrets: unless `showSecrets`,
// they appear only as "set" or "not set".
nlohmann::ordered_json ConfigToJson(const DeviceConfig& cfg, bool showSecrets);

// "key.sub: value" lines of the same content, for reading in a terminal.
std::string JsonToLines(const nlohmann::ordered_json& json);

}  // namespace orvanta::config
