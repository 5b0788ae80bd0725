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

struct OVDRV_ConfigField_t {
  std::string name;
  std::string value;  // UTF-8
};

struct OVDRV_ConfigDifference_t {
  std::string name;
  std::string first;   // the value in the first record
  std::string second;  // ... and in the second
};

// The SIM PIN and the internet password are secrets: unless `showSecrets`
// they read "set" or "not set".
std::vector<OVDRV_ConfigField_t> OVDRV_DescribeConfig(const OVDRV_DevCfg_t& cfg, bool showSecrets);

// The fields that differ, in field order. Hidden secrets that differ read
// "set" against "set, another value" (or "not set").
std::vector<OVDRV_ConfigDifference_t> OVDRV_CompareConfigs(const OVDRV_DevCfg_t& first,
                                                           const OVDRV_DevCfg_t& second, bool showSecrets);

// The bits of each packed word that no page owns (kept or written as zero).
constexpr uint32_t OVDRV_VOICE_UNOWNED_BITS = 0xFFE00000u;     // bits 21-31
constexpr uint32_t OVDRV_FLAGS_UNOWNED_BITS = 0xFFFFFFFCu;     // bits 2-31
constexpr uint16_t OVDRV_SMS_EVENTS_UNOWNED_BITS = 0xF000u;    // bits 12-15
constexpr uint32_t OVDRV_SMS_UNOWNED_BITS = 0x0003FF80u;       // bits 7-17
constexpr uint32_t OVDRV_LOG_UNOWNED_BITS = 0x0007C000u;       // bits 14-18
constexpr uint8_t OVDRV_GPRS_OMIT_UNOWNED_BITS = 0xC0u;        // bits 6-7
constexpr uint32_t OVDRV_HW_MODE_UNOWNED_BITS = 0xCFFE0000u;   // bits 17-27 and 30-31

// "0x%08X" (or "0x%04X", "0x%02X" by width): how unowned bits are shown.
std::string OVDRV_RawBits(uint32_t value, int hexDigits);
