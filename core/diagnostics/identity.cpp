/*
 * Unpacks a version word into four numbers and turns such numbers into display text. The upper
 * half of the word selects the layout.
 */
#include "diagnostics/identity.h"

#include <cstdio>
#include "text/user_language.h"

namespace orvanta {

int VersionFromWord(uint32_t word, uint8_t version[4]) {
  const uint32_t upper = word >> 16;
  const bool nibbles = upper == 0xFFFF || upper == 0xFFFE;
  for (int i = 0; i < 4; ++i) {
    const int shift = 12 - 4 * i;
    // Both 0xFFFF1234 and 0x01020304 give 1, 2, 3, 4; the first returns kind 1, the second 0.
    version[i] = nibbles ? uint8_t((word >> shift) & 0xF) : uint8_t(word >> (24 - 8 * i));
  }
  if (upper == 0xFFFF) return 1;
  if (upper == 0xFFFE) return 2;
  return 0;
}

std::string FormatVersion(const uint8_t version[4]) {
  char text[32];
  std::snprintf(text, sizeof text, "m%02d.%02d p%02d.%02d", version[0], version[1], version[2],
                version[3]);
  return text;
}

const char* ReceiverKindText(uint8_t firstVersionNumber) {
  // Integer division groups by tens: 0-9, 10-19 and 20-29 each name one kind.
  switch (firstVersionNumber / 10) {
    case 0: return " (GPS)";
    case 1: return orvanta::text::UserText(OV_TEXT(" (ГЛОНАСС+GPS Navior24)"));
    case 2: return orvanta::text::UserText(OV_TEXT(" (ГЛОНАСС+GPS CH4706)"));
    default: return "";
  }
}

}  // namespace orvanta
