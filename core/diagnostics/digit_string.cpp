#include "diagnostics/digit_string.h"

#include "link/wire_fields.h"

namespace {

constexpr unsigned kGroupDigits = 9;
constexpr size_t kGroupBytes = 4;

// Writes exactly `count` decimal digits of `value` (its low digits, with
// leading zeros).
char* PutDigits(char* text, uint32_t value, unsigned count) {
  for (unsigned i = count; i-- > 0;) {
    text[i] = char('0' + value % 10);
    value /= 10;
  }
  return text + count;
}

uint32_t GetNumber(const uint8_t* p, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

bool OVDRV_DecodeDigitString(const uint8_t* field, size_t fieldSize, size_t tailBytes, char* out,
                             size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  out[0] = '\0';
  if (field == nullptr || fieldSize == 0 || tailBytes > 4) return false;

  const unsigned count = field[0];
  const unsigned groups = count / kGroupDigits;
  const unsigned rest = count % kGroupDigits;
  const size_t needed = 1 + groups * kGroupBytes + (rest ? tailBytes : 0);
  if (needed > fieldSize || count + 1 > outSize) return false;

  const uint8_t* p = field + 1;
  char* text = out;
  for (unsigned g = 0; g < groups; ++g, p += kGroupBytes) {
    text = PutDigits(text, OVDRV_Get32(p), kGroupDigits);
  }
  if (rest) {
    text = PutDigits(text, GetNumber(p, tailBytes), rest);
  }
  *text = '\0';
  return true;
}
