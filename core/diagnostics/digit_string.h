#pragma once
// Digit strings of the status block (IMEI, SIM number): a count byte n, then
// one 4-byte number per whole group of nine digits, then a final number of
// `tailBytes` bytes for the remaining n mod 9 digits.
#include <cstddef>
#include <cstdint>

namespace orvanta {

// Writes the digits, NUL-terminated, into `out` (`outSize` bytes). Reads only
// the `fieldSize` bytes of `field`. When the declared digits do not fit the
// field or `out`, the text is left empty and false is returned. Each number is
// written with exactly its count of digits: a group number of 10^9 or more or
// a final number too large for its digits keeps only its low digits.
bool DecodeDigitString(const uint8_t* field, size_t fieldSize, size_t tailBytes, char* out,
                             size_t outSize);

// The inverse, for the controller's side. False (field untouched) when
// `digits` holds anything but digits or does not fit `fieldSize` bytes or its
// final number.
bool EncodeDigitString(const char* digits, uint8_t* field, size_t fieldSize, size_t tailBytes);

}  // namespace orvanta
