#pragma once
// Every field of a configuration record by name, with its value as the pages
// show it (units included), and the comparison of two records built on it.
// The names are those of the command line's show-config ("sms1.period",
// "log.analog.0.filter"). Packed words appear as their named fields plus the
// bits no page owns as a raw value, and a text, number or PIN whose stored
// bytes its display would not give back carries those bytes too, so two
// records that differ in any byte differ in at least one field.
#include <string>
#include <vector>

#include "config/devcfg.h"

namespace orvanta {

struct ConfigField {
  std::string name;
  std::string value;  // UTF-8
};

struct ConfigDifference {
  std::string name;
  std::string first;   // the value in the first record
  std::string second;  // ... and in the second
};

// The SIM PIN and the internet password are secrets: unless `showSecrets`
// they read "set" or "not set".
std::vector<ConfigField> DescribeConfig(const DeviceConfig& cfg, bool showSecrets);

// The fields that differ, in field order. Hidden secrets that differ read
// "set" against "set, another value" (or "not set").
std::vector<ConfigDifference> CompareConfigs(const DeviceConfig& first,
                                                           const DeviceConfig& second, bool showSecrets);

// The bits of each packed word that no page owns (kept or written as zero).
constexpr uint32_t kVoiceUnownedBits = 0xFFE00000u;     // bits 21-31
constexpr uint32_t kFlagsUnownedBits = 0xFFFFFFFCu;     // bits 2-31
constexpr uint16_t kSmsEventsUnownedBits = 0xF000u;    // bits 12-15
constexpr uint32_t kSmsUnownedBits = 0x0003FF80u;       // bits 7-17
constexpr uint32_t kLogUnownedBits = 0x0007C000u;       // bits 14-18
constexpr uint8_t kGprsOmitUnownedBits = 0xC0u;        // bits 6-7
constexpr uint32_t kHwModeUnownedBits = 0xCFFE0000u;   // bits 17-27 and 30-31

// "0x%08X" (or "0x%04X", "0x%02X" by width): how unowned bits are shown.
std::string RawBits(uint32_t value, int hexDigits);
// "12 AB FF": how stored bytes that a display would not give back are shown.
std::string HexBytes(const void* data, size_t size);

}  // namespace orvanta
