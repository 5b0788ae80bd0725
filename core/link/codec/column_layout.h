#pragma once
// What the block's columns are and how a column's mode byte lays out its
// values. Shared by the decoder and the encoder so that both read a mode byte
// the same way.
#include <cstddef>
#include <cstdint>

#include "link/codec/report_columns.h"

namespace orvanta::codec {

inline constexpr unsigned kMaxSubBlockRecords = 127;
inline constexpr size_t kBlockHeaderSize = 3;  // blockIndex, absent-column byte
inline constexpr size_t kSubBlockHeaderSize = 5;  // count, check, modes 1, modes 2

enum class Coder : uint8_t {
  ByteRuns,  // A, B: byte runs, no mode byte
  Delta32,  // latitude, longitude: V0, M, deltas
  Time,  // V0, M, deltas or whole values
  Column16,  // altitude: V0, M, deltas or whole values
  ByteColumn,  // course, speed, analogue inputs: M, V0, deltas
  Column24,  // counter: V0, M, deltas
  Nibble,  // C, D: M, V0, upper nibbles
};

struct ColumnInfo {
  Coder coder;
  uint8_t width;  // bytes of a plain value
  uint8_t absentBit;  // bit in the absent-column byte, 0 when always present
};

const ColumnInfo& ColumnOf(unsigned column);

// The column's "coded" bit in the word (modes 1 << 8) | modes 2.
inline uint16_t CodedBit(unsigned column) { return uint16_t(0x8000u >> column); }

inline bool ColumnPresent(unsigned column, uint8_t absentByte) {
  const uint8_t bit = ColumnOf(column).absentBit;
  return bit == 0 || (absentByte & bit) == 0;
}

enum class Layout : uint8_t {
  Constant,  // all values equal V0
  WholeRuns,  // byte runs expanding whole values as byte planes
  DeltaRuns,  // byte runs expanding deltas of lowBytes bytes as byte planes
  Deltas,  // deltas of lowBytes bytes each
  Groups,  // deltas of 8 x lowBytes + 2 bits, high parts four to a byte
  Pairs,  // deltas of 8 x lowBytes + 4 bits, high parts two to a byte
  FiveBit,  // 5-bit deltas in a bit stream
  Nibbles,  // C, D: V0's low nibble with upper nibbles two to a byte
  Invalid,  // a width the field cannot have
};

enum class Sign : uint8_t {
  Unsigned,  // the number as it is
  Negative,  // the number minus 2^bits
  Signed,  // two's complement
};

struct ModeLayout {
  Layout layout;
  uint8_t lowBytes;
  Sign sign;
};

// How mode byte M of a column with this coder lays out the values (not for
// ByteRuns, which has no mode byte).
ModeLayout ClassifyMode(Coder coder, uint8_t mode);

// Width in bits of one delta of a delta layout.
unsigned DeltaBits(const ModeLayout& layout);

// The values a column of this many bytes can hold.
inline uint32_t WidthMask(unsigned widthBytes) {
  return widthBytes >= 4 ? 0xFFFFFFFFu : (uint32_t(1) << (8 * widthBytes)) - 1;
}

// Writes n values as plain big-endian values of `width` bytes (what the
// sub-block check covers); returns the end.
uint8_t* PutPlain(uint8_t* p, const uint32_t* values, unsigned n, unsigned width);

}  // namespace orvanta::codec
