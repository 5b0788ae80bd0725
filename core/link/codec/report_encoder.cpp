#include "link/codec/report_encoder.h"

#include <algorithm>

#include "link/codec/column_encoder.h"
#include "link/codec/column_layout.h"
#include "link/crc.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {
using namespace orvanta::codec;

constexpr ColumnModeChoice Plain{{false, 0}, true};
constexpr ColumnModeChoice Coded(uint8_t mode, bool automatic = true) { return {{true, mode}, automatic}; }

constexpr ColumnModeChoice kByteRunsModes[] = {Plain, Coded(0)};

constexpr ColumnModeChoice kDelta32Modes[] = {
    Plain,
    Coded(0x03),  // all equal
    Coded(0x10, false), Coded(0x11), Coded(0x12),  // delta planes in byte runs, w = 1..3
    Coded(0x80), Coded(0x81), Coded(0x82),  // negative deltas
    Coded(0x40), Coded(0x41), Coded(0x42),  // unsigned deltas
    Coded(0x20), Coded(0x21), Coded(0x22),  // 8w + 2 bits in groups of four
    Coded(0x00), Coded(0x01), Coded(0x02),  // two's complement deltas
};

constexpr ColumnModeChoice kTimeModes[] = {
    Plain,
    Coded(0x04),  // all equal
    Coded(0x20),  // whole values in byte runs
    Coded(0x11, false), Coded(0x12), Coded(0x13),  // delta planes in byte runs, e = 1..3
    Coded(0x40), Coded(0x41), Coded(0x42), Coded(0x43),  // 8e + 2 bits in groups of four
    Coded(0x80), Coded(0x81), Coded(0x82), Coded(0x83),  // 8e + 4 bits in pairs
    Coded(0x00), Coded(0x01), Coded(0x02), Coded(0x03),  // e-byte deltas
};

constexpr ColumnModeChoice kColumn16Modes[] = {
    Plain,
    Coded(0x02),  // all equal
    Coded(0x04),  // whole values in byte runs
    Coded(0x08),  // 5-bit deltas
    Coded(0x10), Coded(0x11), Coded(0x50), Coded(0x51), Coded(0x90), Coded(0x91),  // groups of four
    Coded(0x20), Coded(0x21), Coded(0x60), Coded(0x61), Coded(0xA0), Coded(0xA1),  // pairs
    Coded(0x00), Coded(0x01), Coded(0x80), Coded(0x81),  // c-byte deltas (c = 0: 0 or -1)
};

constexpr ColumnModeChoice kByteColumnModes[] = {
    Plain,
    Coded(0x80),  // all equal
    Coded(0x02),  // byte runs
    Coded(0x01),  // 5-bit deltas
    Coded(0x04), Coded(0x14), Coded(0x24),  // 2-bit deltas: signed, unsigned, negative
    Coded(0x00), Coded(0x10), Coded(0x20),  // 4-bit deltas: signed, unsigned, negative
};

constexpr ColumnModeChoice kColumn24Modes[] = {
    Plain,
    Coded(0x03),  // all equal
    Coded(0x80), Coded(0x81), Coded(0x82),  // 8f + 4 bits in pairs
    Coded(0x00), Coded(0x01), Coded(0x02),  // f-byte deltas
};

constexpr ColumnModeChoice kNibbleModes[] = {
    Plain,
    Coded(0x80),  // all equal
    Coded(0x20),  // byte runs
    Coded(0x00),  // common low nibble, upper nibbles two to a byte
};

constexpr size_t kEmptyBlockSize = kBlockHeaderSize + kSubBlockHeaderSize;

struct ColumnChoice {
  ColumnMode mode;
  size_t length = 0;
  bool fellBack = false;
};

// Encodes the column in its forced mode, or else in the smallest automatic
// mode; the chosen bytes are left in `best`.
ColumnChoice ChooseColumn(unsigned column, const std::optional<ColumnMode>& forced, const uint32_t* values,
                          unsigned n, uint8_t* best) {
  ColumnChoice choice;
  if (forced) {
    choice.length = EncodeColumn(column, *forced, values, n, best, kMaxEncodedColumn);
    if (choice.length != 0) {
      choice.mode = *forced;
      return choice;
    }
    choice.fellBack = true;
  }
  uint8_t trial[kMaxEncodedColumn];
  for (const ColumnModeChoice& candidate : ColumnModes(ReportColumn(column))) {
    if (!candidate.automatic) continue;
    const size_t length = EncodeColumn(column, candidate.mode, values, n, trial, kMaxEncodedColumn);
    if (length != 0 && (choice.length == 0 || length < choice.length)) {
      choice.length = length;
      choice.mode = candidate.mode;
      std::copy_n(trial, length, best);
    }
  }
  return choice;  // plain always succeeds, so length > 0
}

// Writes one sub-block of n (1 to 127) records; returns its length, or 0 when
// it needs more than `room` bytes.
size_t EncodeSubBlock(const WireRecord* records, unsigned n, const BlockEncoding& encoding,
                      uint8_t* out, size_t room, uint16_t* fellBack) {
  if (room < kSubBlockHeaderSize) return 0;
  size_t used = kSubBlockHeaderSize;
  uint16_t crc = 0;
  uint16_t modes = 0;
  uint16_t fallbacks = 0;
  uint32_t values[kMaxSubBlockRecords];
  uint8_t plain[4 * kMaxSubBlockRecords];
  uint8_t column_bytes[kMaxEncodedColumn];
  for (unsigned column = 0; column < kColumnCount; ++column) {
    if (!ColumnPresent(column, encoding.absentColumns)) continue;
    const unsigned width = ColumnOf(column).width;
    for (unsigned i = 0; i < n; ++i) values[i] = records[i].Column(column);
    crc = Crc16Continue(crc, plain, size_t(PutPlain(plain, values, n, width) - plain));
    const ColumnChoice choice = ChooseColumn(column, encoding.forced[column], values, n, column_bytes);
    if (choice.length > room - used) return 0;
    std::copy_n(column_bytes, choice.length, out + used);
    used += choice.length;
    if (choice.mode.coded) modes = uint16_t(modes | CodedBit(column));
    if (choice.fellBack) fallbacks = uint16_t(fallbacks | (1u << column));
  }
  out[0] = uint8_t(n);
  Put16(out + 1, crc);
  Put16(out + 3, modes);
  *fellBack = fallbacks;
  return used;
}

}  // namespace

std::span<const ColumnModeChoice> ColumnModes(ReportColumn column) {
  if (column >= kColumnCount) return {};
  switch (ColumnOf(column).coder) {
    case Coder::ByteRuns: return kByteRunsModes;
    case Coder::Delta32: return kDelta32Modes;
    case Coder::Time: return kTimeModes;
    case Coder::Column16: return kColumn16Modes;
    case Coder::ByteColumn: return kByteColumnModes;
    case Coder::Column24: return kColumn24Modes;
    case Coder::Nibble: return kNibbleModes;
  }
  return {};
}

EncodedBlock EncodeReportBlock(const WireRecord* records, size_t count, uint16_t blockIndex,
                                       const BlockEncoding& encoding, uint8_t* out, size_t capacity) {
  EncodedBlock result;
  if (out == nullptr || capacity < kEmptyBlockSize) return result;
  if (records == nullptr) count = 0;
  Put16(out, blockIndex);
  out[2] = encoding.absentColumns;
  size_t used = kBlockHeaderSize;
  size_t previousCount = 0;  // position of the last sub-block's count byte
  while (result.records < count) {
    const WireRecord* first = records + result.records;
    const unsigned wanted = unsigned(std::min<size_t>(kMaxSubBlockRecords, count - result.records));
    uint8_t* at = out + used;
    const size_t room = capacity - used;
    uint16_t fellBack = 0;
    unsigned n = wanted;
    size_t length = EncodeSubBlock(first, n, encoding, at, room, &fellBack);
    if (length == 0) {
      // The largest number of records that still fits, by bisection: the
      // coded length grows with the number of records.
      unsigned fits = 0, fails = wanted;
      while (fails - fits > 1) {
        const unsigned mid = (fits + fails) / 2;
        (EncodeSubBlock(first, mid, encoding, at, room, &fellBack) != 0 ? fits : fails) = mid;
      }
      n = fits;
      // A failed trial after the last fitting one wrote over `at`.
      if (n != 0) length = EncodeSubBlock(first, n, encoding, at, room, &fellBack);
    }
    if (length == 0) break;
    if (previousCount != 0) out[previousCount] |= 0x80;  // another sub-block follows
    previousCount = used;
    used += length;
    result.records += n;
    result.fallbackColumns = uint16_t(result.fallbackColumns | fellBack);
    if (n < wanted) break;
  }
  if (result.records == 0) {
    std::fill_n(out + kBlockHeaderSize, kSubBlockHeaderSize, 0);
    used = kEmptyBlockSize;
  }
  result.bytes = used;
  return result;
}

size_t EncodeReportRecords(const WireRecord* records, size_t count, uint8_t* out, size_t capacity,
                           size_t* encoded) {
  size_t n = 0;
  if (out != nullptr && capacity >= 1 && records != nullptr)
    n = std::min({count, size_t(255), (capacity - 1) / kWireRecordSize});
  if (encoded != nullptr) *encoded = n;
  if (out == nullptr || capacity < 1) return 0;
  out[0] = uint8_t(n);
  for (size_t i = 0; i < n; ++i) records[i].Serialize(out + 1 + i * kWireRecordSize);
  return 1 + n * kWireRecordSize;
}

}  // namespace orvanta
