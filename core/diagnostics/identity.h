#pragma once
// The controller's four version numbers: taken from the version word of a
// challenge or directly from the status block, and shown as text.
#include <cstdint>
#include <string>

namespace orvanta {

// Four version numbers from a version word: for an upper half of 0xFFFF or
// 0xFFFE the four lowest nibbles (bits 12-15 first), otherwise the four bytes
// from the most significant. Returns the word's kind: 1 for 0xFFFF, 2 for
// 0xFFFE, 0 otherwise.
int VersionFromWord(uint32_t word, uint8_t version[4]);

// "m%02d.%02d p%02d.%02d" (ASCII).
std::string FormatVersion(const uint8_t version[4]);

// The navigation receiver kind named by the first version number divided by
// 10: " (GPS)", " (ГЛОНАСС+GPS Navior24)", " (ГЛОНАСС+GPS CH4706)"; an empty
// text for any other value. UTF-8.
const char* ReceiverKindText(uint8_t firstVersionNumber);

}  // namespace orvanta
