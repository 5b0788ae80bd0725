#include "diagnostics/module_info.h"

#include <cstring>
#include <string>

#include "diagnostics/digit_string.h"

namespace {

constexpr uint32_t kQ2686 = 1u << 28;
constexpr uint32_t kModelKnown = 1u << 31;
constexpr uint32_t kQ2406 = 1u << 0;

template <size_t N>
void CopyText(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

}  // namespace

void OVDRV_FormatModuleVersion(uint32_t moduleWord, char out[7]) {
  const uint32_t v = moduleWord & 0xFFFFF;
  out[0] = char('0' + v / 10000);
  out[1] = char('0' + (v % 10000) / 1000);
  out[2] = char('0' + (v % 1000) / 100);
  out[3] = '.';
  out[4] = char('0' + (v % 100) / 10);
  out[5] = char('0' + v % 10);
  out[6] = '\0';
}

void OVDRV_DecodeModuleInfo(OVDRV_Status_t* s, const uint8_t* imeiField,
                            const uint8_t* simNumberField) {
  std::memset(s->imei, 0, sizeof s->imei);
  std::memset(s->simNumber, 0, sizeof s->simNumber);
  std::memset(s->modelText, 0, sizeof s->modelText);
  const uint32_t w = s->moduleWord;

  if (!(w & OVDRV_MODULE_INFO)) {
    CopyText(s->imei, "?");
    CopyText(s->simNumber, "?");
    CopyText(s->modelText, "?");
    s->moduleType = OVDRV_MODULE_UNKNOWN;
    return;
  }

  if (w & OVDRV_MODULE_IMEI_PRESENT) {
    OVDRV_DecodeDigitString(imeiField, OVDRV_IMEI_FIELD_SIZE, OVDRV_IMEI_TAIL_BYTES, s->imei,
                            sizeof s->imei);
  }
  if (w & OVDRV_MODULE_SIM_NUMBER_PRESENT) {
    OVDRV_DecodeDigitString(simNumberField, OVDRV_SIM_NUMBER_FIELD_SIZE, OVDRV_SIM_NUMBER_TAIL_BYTES,
                            s->simNumber, sizeof s->simNumber);
  }

  // Without bit 31 the model is not named, and `moduleType` keeps what an
  // earlier status said: only a word without module information makes it 3.
  if (!(w & kModelKnown)) return;
  char version[7];
  OVDRV_FormatModuleVersion(w, version);
  if (w & kQ2686) {
    s->moduleType = OVDRV_MODULE_Q2686;
    CopyText(s->modelText, (std::string("Q2686 v") + version).c_str());
  } else if (w & kQ2406) {
    s->moduleType = OVDRV_MODULE_Q2406;
    CopyText(s->modelText, (std::string("Q2406 v") + version).c_str());
  } else {
    s->moduleType = OVDRV_MODULE_UNSUPPORTED;
    CopyText(s->modelText, "Unsupported!");
  }
}
