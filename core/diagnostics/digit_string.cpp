/*
 * Converts between decimal text and a packed field made of a count byte, big-endian groups of nine
 * digits and a shorter final number. Both directions check all sizes before they touch the digits,
 * and both use the same formula for the bytes needed. The count byte is what preserves leading
 * zeros, since the numbers alone would lose them.
 */
#include "diagnostics/digit_string.h"

#include <cstring>

#include "link/wire_fields.h"

namespace orvanta {

namespace {

constexpr unsigned kGroupDigits = 9;
constexpr size_t kGroupBytes = 4;

// Writes exactly `count` decimal digits of `value` (its low digits, with
// leading zeros).
char* PutDigits(char* text, uint32_t value, unsigned count) {
  // Filled from the right, so 42 with a count of 6 becomes 000042.
  for (unsigned i = count; i-- > 0;) {
    text[i] = char('0' + value % 10);
    value /= 10;
  }
  return text + count;
}

uint32_t DigitsValue(const char* digits, unsigned count) {
  uint32_t value = 0;
  // At most nine digits are passed in, so the value stays below 10^9 and fits 32 bits.
  for (unsigned i = 0; i < count; ++i) value = value * 10 + uint32_t(digits[i] - '0');
  return value;
}

uint32_t GetNumber(const uint8_t* p, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

bool DecodeDigitString(const uint8_t* field, size_t fieldSize, size_t tailBytes, char* out,
                             size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  // Emptied before the field is checked, so a later failure leaves an empty text.
  out[0] = '\0';
  if (field == nullptr || fieldSize == 0 || tailBytes > 4) return false;

  const unsigned count = field[0];
  const unsigned groups = count / kGroupDigits;
  const unsigned rest = count % kGroupDigits;
  // For example, 15 digits make one group and a rest of 6; with a 3-byte tail that needs 1 + 4 + 3
  // = 8 bytes.
  const size_t needed = 1 + groups * kGroupBytes + (rest ? tailBytes : 0);
  if (needed > fieldSize || count + 1 > outSize) return false;

  const uint8_t* p = field + 1;
  char* text = out;
  for (unsigned g = 0; g < groups; ++g, p += kGroupBytes) {
    text = PutDigits(text, Get32(p), kGroupDigits);
  }
  if (rest) {
    text = PutDigits(text, GetNumber(p, tailBytes), rest);
  }
  *text = '\0';
  return true;
}

bool EncodeDigitString(const char* digits, uint8_t* field, size_t fieldSize, size_t tailBytes) {
  if (digits == nullptr || field == nullptr || tailBytes == 0 || tailBytes > 4) return false;
  const size_t count = std::strlen(digits);
  for (size_t i = 0; i < count; ++i)
    if (digits[i] < '0' || digits[i] > '9') return false;
  if (count > 255) return false;
  const size_t groups = count / kGroupDigits;
  const unsigned rest = unsigned(count % kGroupDigits);
  if (1 + groups * kGroupBytes + (rest ? tailBytes : 0) > fieldSize) return false;
  const uint32_t tail = DigitsValue(digits + groups * kGroupDigits, rest);
  // Eight remaining digits 99999999 exceed the 16777215 that 3 bytes hold and are refused. The
  // test for 4 bytes comes first because shifting a 32-bit value by 32 is undefined.
  if (tailBytes < 4 && tail >> (8 * tailBytes) != 0) return false;

  // Cleared only after every check has passed; bytes behind the last number stay zero.
  std::memset(field, 0, fieldSize);
  field[0] = uint8_t(count);
  uint8_t* p = field + 1;
  for (size_t g = 0; g < groups; ++g) p = Put32(p, DigitsValue(digits + g * kGroupDigits, kGroupDigits));
  for (size_t b = tailBytes; rest && b-- > 0;) *p++ = uint8_t(tail >> (8 * b));
  return true;
}

}  // namespace orvanta
