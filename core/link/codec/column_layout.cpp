/*
 * Holds the column table and turns a mode byte into a layout, low-byte count and sign that decoder
 * and encoder both follow. The delta width is derived from that result, and the plain writer
 * produces the bytes the sub-block check runs over. Several flag bits may be set at once and the
 * first match wins, so the order of the tests is part of the format.
 */
#include "link/codec/column_layout.h"

#include "link/wire_fields.h"

namespace orvanta::codec {
namespace {

// Indexed by column number, which also selects the column's coded bit, so moving a row changes how
// blocks are read.
constexpr ColumnInfo kColumns[kColumnCount] = {
    {Coder::ByteRuns, 1, 0},  // A
    {Coder::ByteRuns, 1, 0},  // B
    {Coder::Delta32, 4, 0},  // latitude
    {Coder::Delta32, 4, 0},  // longitude
    {Coder::Time, 4, 0},  // time
    {Coder::Column16, 2, kAbsentAltitude},  // altitude
    {Coder::ByteColumn, 1, kAbsentCourse},  // course / 2
    {Coder::ByteColumn, 1, 0},  // speed
    {Coder::Column24, 3, kAbsentCounter},  // counter
    {Coder::ByteColumn, 1, kAbsentAn3},  // an3
    {Coder::ByteColumn, 1, kAbsentAn2},  // an2
    {Coder::ByteColumn, 1, kAbsentAn1},  // an1
    {Coder::Nibble, 1, 0},  // C
    {Coder::Nibble, 1, 0},  // D
};

constexpr ModeLayout Make(Layout layout, unsigned lowBytes = 0, Sign sign = Sign::Unsigned) {
  return {layout, uint8_t(lowBytes), sign};
}

// The low two bits give the width less one, and width 4 means constant whatever the flags say.
// 0x41 is unsigned 2-byte deltas; 0xC1 is negative ones, as bit 7 is tested before bit 6.
ModeLayout Delta32Mode(uint8_t m) {
  const unsigned w = (m & 3u) + 1;
  if (w == 4) return Make(Layout::Constant);
  // With w = 1 the planes are simply the 1-byte deltas, sign-extended like
  // the wider ones.
  if (m & 0x10) return Make(Layout::DeltaRuns, w, Sign::Signed);
  if (m & 0x80) return Make(Layout::Deltas, w, Sign::Negative);
  if (m & 0x40) return Make(Layout::Deltas, w, Sign::Unsigned);
  if (m & 0x20) return Make(Layout::Groups, w, Sign::Signed);
  return Make(Layout::Deltas, w, Sign::Signed);
}

ModeLayout TimeMode(uint8_t m) {
  const unsigned e = m & 7u;
  if (e == 4) return Make(Layout::Constant);
  // Compares the whole byte: 0x21 does not match and ends as plain 1-byte deltas.
  if (m == 0x20) return Make(Layout::WholeRuns);
  if (e > 4) return Make(Layout::Invalid);
  // e = 1 with bit 4: planes of 1-byte deltas, unsigned like the wider ones.
  if (m & 0x10) return Make(Layout::DeltaRuns, e, Sign::Unsigned);
  if (m & 0x40) return Make(Layout::Groups, e, Sign::Unsigned);
  if (m & 0x80) return Make(Layout::Pairs, e, Sign::Unsigned);
  // With e = 0 the deltas take no bytes, so every value repeats V0.
  return Make(Layout::Deltas, e, Sign::Unsigned);
}

ModeLayout Column16Mode(uint8_t m) {
  const unsigned c = m & 3u;
  if (c == 2) return Make(Layout::Constant);
  if (m & 0x04) return Make(Layout::WholeRuns);
  // Tested before the invalid width because c is not used here: 0x0B is a five-bit column although
  // its low bits are 3.
  if (m & 0x08) return Make(Layout::FiveBit, 0, Sign::Signed);
  if (c == 3) return Make(Layout::Invalid);  // 3-byte low parts in a 16-bit column
  // Bit 6 outranks bit 7 here, the reverse of Delta32Mode. Plain deltas ignore bit 6, so 0x51 is
  // unsigned groups but 0x41 is signed deltas.
  const Sign packedSign = (m & 0x40) ? Sign::Unsigned : (m & 0x80) ? Sign::Negative : Sign::Signed;
  if (m & 0x10) return Make(Layout::Groups, c, packedSign);
  if (m & 0x20) return Make(Layout::Pairs, c, packedSign);
  return Make(Layout::Deltas, c, (m & 0x80) ? Sign::Negative : Sign::Signed);
}

ModeLayout ByteColumnMode(uint8_t m) {
  if (m & 0x80) return Make(Layout::Constant);
  if (m & 0x02) return Make(Layout::WholeRuns);
  if (m & 0x01) return Make(Layout::FiveBit, 0, Sign::Signed);
  const Sign sign = (m & 0x10) ? Sign::Unsigned : (m & 0x20) ? Sign::Negative : Sign::Signed;
  if (m & 0x04) return Make(Layout::Groups, 0, sign);
  // With no low bytes a delta is the packed part alone: mode 0 covers steps of -8 to 7, and 0x04
  // covers -2 to 1.
  return Make(Layout::Pairs, 0, sign);
}

ModeLayout Column24Mode(uint8_t m) {
  const unsigned f = m & 3u;
  if (f == 3) return Make(Layout::Constant);
  // 0x81 gives 8 + 4 = 12 bits, steps of 0 to 4095.
  if (m & 0x80) return Make(Layout::Pairs, f, Sign::Unsigned);
  return Make(Layout::Deltas, f, Sign::Unsigned);
}

ModeLayout NibbleMode(uint8_t m) {
  if (m & 0x80) return Make(Layout::Constant);
  if (m & 0x20) return Make(Layout::WholeRuns);
  return Make(Layout::Nibbles);
}

}  // namespace

// There is no range check; the column must be below kColumnCount.
const ColumnInfo& ColumnOf(unsigned column) { return kColumns[column]; }

ModeLayout ClassifyMode(Coder coder, uint8_t mode) {
  switch (coder) {
    case Coder::Delta32:
      return Delta32Mode(mode);
    case Coder::Time:
      return TimeMode(mode);
    case Coder::Column16:
      return Column16Mode(mode);
    case Coder::ByteColumn:
      return ByteColumnMode(mode);
    case Coder::Column24:
      return Column24Mode(mode);
    case Coder::Nibble:
      return NibbleMode(mode);
    case Coder::ByteRuns:
      break;
  }
  // Byte-run columns have no mode byte; Invalid makes both decoder and encoder refuse.
  return Make(Layout::Invalid);
}

unsigned DeltaBits(const ModeLayout& layout) {
  switch (layout.layout) {
    case Layout::Deltas:
    case Layout::DeltaRuns:
      return 8u * layout.lowBytes;
    case Layout::Groups:
      return 8u * layout.lowBytes + 2;
    case Layout::Pairs:
      return 8u * layout.lowBytes + 4;
    case Layout::FiveBit:
      return 5;
    default:
      return 0;
  }
}

// The caller provides n * width bytes; the returned end lets columns be written one after another.
uint8_t* PutPlain(uint8_t* p, const uint32_t* values, unsigned n, unsigned width) {
  switch (width) {
    case 1:
      for (unsigned i = 0; i < n; ++i) *p++ = uint8_t(values[i]);
      return p;
    case 2:
      for (unsigned i = 0; i < n; ++i) p = Put16(p, uint16_t(values[i]));
      return p;
    case 3:
      for (unsigned i = 0; i < n; ++i) p = Put24(p, values[i]);
      return p;
    default:
      for (unsigned i = 0; i < n; ++i) p = Put32(p, values[i]);
      return p;
  }
}

}  // namespace orvanta::codec
