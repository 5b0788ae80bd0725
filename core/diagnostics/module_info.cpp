/*
 * Turns the module word and two packed digit fields into the module texts and type of a status
 * record. The caller must have stored the module word in the record first, because its bits decide
 * which fields are decoded at all. Digit fields go through the digit string decoder, which leaves
 * the text empty on failure.
 */
#include "diagnostics/module_info.h"

#include <cstring>
#include <string>

#include "diagnostics/digit_string.h"

namespace orvanta {

namespace {

constexpr uint32_t kQ2686 = 1u << 28;
constexpr uint32_t kModelKnown = 1u << 31;
constexpr uint32_t kQ2406 = 1u << 0;

template <size_t N>
void CopyText(char (&field)[N], const char* text) {
  // strncpy adds no terminator when the text fills the space, so the last byte is set separately.
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

}  // namespace

void FormatModuleVersion(uint32_t moduleWord, char out[7]) {
  // The low 20 bits are read as one decimal number: 12345 gives "123.45". They reach 1048575, so
  // the first value can be as high as 104.
  const uint32_t v = moduleWord & 0xFFFFF;
  out[0] = char('0' + v / 10000);
  out[1] = char('0' + (v % 10000) / 1000);
  out[2] = char('0' + (v % 1000) / 100);
  out[3] = '.';
  out[4] = char('0' + (v % 100) / 10);
  out[5] = char('0' + v % 10);
  out[6] = '\0';
}

void DecodeModuleInfo(ControllerStatus* s, const uint8_t* imeiField,
                            const uint8_t* simNumberField) {
  // Cleared up front so that no text from an earlier status survives when its bit is absent now.
  std::memset(s->imei, 0, sizeof s->imei);
  std::memset(s->simNumber, 0, sizeof s->simNumber);
  std::memset(s->modelText, 0, sizeof s->modelText);
  const uint32_t w = s->moduleWord;

  if (!(w & kModuleInfo)) {
    CopyText(s->imei, "?");
    CopyText(s->simNumber, "?");
    CopyText(s->modelText, "?");
    s->moduleType = kModuleUnknown;
    return;
  }

  if (w & kModuleImeiPresent) {
    DecodeDigitString(imeiField, kImeiFieldSize, kImeiTailBytes, s->imei,
                            sizeof s->imei);
  }
  if (w & kModuleSimNumberPresent) {
    DecodeDigitString(simNumberField, kSimNumberFieldSize, kSimNumberTailBytes,
                            s->simNumber, sizeof s->simNumber);
  }

  // Without bit 31 the model is not named, and `moduleType` keeps what an
  // earlier status said: only a word without module information makes it 3.
  if (!(w & kModelKnown)) return;
  char version[7];
  FormatModuleVersion(w, version);
  // Bit 28 is tested first and decides the model even when bit 0 is set too.
  if (w & kQ2686) {
    s->moduleType = kModuleQ2686;
    CopyText(s->modelText, (std::string("Q2686 v") + version).c_str());
  } else if (w & kQ2406) {
    s->moduleType = kModuleQ2406;
    CopyText(s->modelText, (std::string("Q2406 v") + version).c_str());
  } else {
    s->moduleType = kModuleUnsupported;
    CopyText(s->modelText, "Unsupported!");
  }
}

}  // namespace orvanta
