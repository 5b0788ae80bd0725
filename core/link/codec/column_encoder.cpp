/*
 * Writes one column of values in a mode the caller has chosen, reading the mode byte through the
 * same classification as the decoder. The entry point checks its arguments and wraps the output in
 * a bounded sink; the first value and the mode byte then go out in the coder's order, and the rest
 * follows in the mode's layout. Any step that fails makes the result 0, but bytes written before
 * that stay in the buffer, so only the returned length tells whether they count.
 */
#include "link/codec/column_encoder.h"

#include <algorithm>

#include "link/codec/byte_runs.h"
#include "link/codec/column_layout.h"

namespace orvanta::codec {
namespace {

constexpr unsigned kMaxDeltas = kMaxSubBlockRecords - 1;

class ByteSink {
 public:
  ByteSink(uint8_t* out, size_t room) : out_(out), room_(room) {}
  bool Byte(uint8_t b) {
    if (used_ == room_) return false;
    out_[used_++] = b;
    return true;
  }
  bool Number(uint64_t v, unsigned bytes) {
    // Most significant byte first. Zero bytes write nothing and succeed, which layouts without low
    // parts rely on.
    for (unsigned b = bytes; b-- > 0;)
      if (!Byte(uint8_t(v >> (8 * b)))) return false;
    return true;
  }
  bool Runs(const uint8_t* data, size_t size) {
    const size_t length = CompressByteRuns(data, size, out_ + used_, room_ - used_);
    used_ += length;
    // Even empty input codes as one byte, so a length of 0 can only mean that the room ran out.
    return length != 0;
  }
  size_t Used() const { return used_; }

 private:
  uint8_t* out_;
  size_t room_;
  size_t used_ = 0;
};

// Lowest delta that a layout of `bits` bits with this sign stands for; the
// layout covers 2^bits consecutive deltas from there.
int64_t LowestDelta(unsigned bits, Sign sign) {
  switch (sign) {
    case Sign::Unsigned:
      return 0;
    case Sign::Negative:
      return -(int64_t(1) << bits);
    case Sign::Signed:
      break;
  }
  // Two's complement range: 4 bits start at -8, 8 bits at -128.
  return bits == 0 ? 0 : -(int64_t(1) << (bits - 1));
}

// The raw deltas of a delta layout, or false when a step between two values
// (modulo the column width) lies outside what the layout covers.
bool RawDeltas(const uint32_t* values, unsigned n, unsigned width, unsigned bits, Sign sign, uint32_t* raw) {
  const uint32_t mask = WidthMask(width);
  const uint64_t span = (uint64_t(1) << bits) - 1;
  const uint32_t lowest = uint32_t(LowestDelta(bits, sign));
  for (unsigned j = 0; j + 1 < n; ++j) {
    const uint32_t d = (values[j + 1] - values[j]) & mask;
    // Subtracting the lowest delta makes the range test one unsigned comparison. For signed 4-bit
    // deltas in a 1-byte column, a step from 5 to 3 gives d = 254; 254 + 8 modulo 256 is 6, within
    // the span of 15, and the raw delta is 254 & 15 = 14. Layouts at least as wide as the column
    // cover every step modulo its width and skip the test.
    if (bits < 8 * width && ((d - lowest) & mask) > span) return false;
    raw[j] = uint32_t(d & span);
  }
  return true;
}

// Byte planes put the top bytes of all items first, where equal bytes form runs: 0x0102 and 0x0103
// become 01 01 02 03, coded as 01 01 00 02 03.
bool RunPlanes(ByteSink& sink, const uint32_t* items, unsigned count, unsigned bytes) {
  uint8_t planes[4 * kMaxSubBlockRecords];
  for (unsigned b = 0; b < bytes; ++b)
    for (unsigned j = 0; j < count; ++j) planes[b * count + j] = uint8_t(items[j] >> (8 * (bytes - 1 - b)));
  return sink.Runs(planes, size_t(count) * bytes);
}

bool PackedHighs(ByteSink& sink, const uint32_t* raw, unsigned k, unsigned lowBytes, unsigned hiBits) {
  const unsigned perByte = 8 / hiBits;
  const uint32_t hiMask = (1u << hiBits) - 1;
  for (unsigned start = 0; start < k; start += perByte) {
    const unsigned r = std::min(perByte, k - start);
    uint8_t highs = 0;
    for (unsigned j = 0; j < r; ++j) {
      if (!sink.Number(raw[start + j], lowBytes)) return false;
      // High parts are right-aligned in a short last group: 2-bit parts 1, 2, 3 give 1 << 4 | 2 <<
      // 2 | 3 = 0x1B.
      highs = uint8_t(highs | (((raw[start + j] >> (8 * lowBytes)) & hiMask) << (hiBits * (r - 1 - j))));
    }
    if (!sink.Byte(highs)) return false;
  }
  return true;
}

bool FiveBit(ByteSink& sink, const uint32_t* raw, unsigned k) {
  uint32_t acc = 0;
  unsigned held = 0;
  for (unsigned j = 0; j < k; ++j) {
    // Old bits may shift out of the top, since at most 12 held bits still matter. Values 1 and 2
    // leave as 0x08 and then 0x80, the second byte filled up with zero bits.
    acc = (acc << 5) | (raw[j] & 0x1F);
    held += 5;
    while (held >= 8) {
      held -= 8;
      if (!sink.Byte(uint8_t(acc >> held))) return false;
    }
  }
  return held == 0 || sink.Byte(uint8_t(acc << (8 - held)));
}

// Everything after V0 for layout m.
bool Following(ByteSink& sink, const ModeLayout& m, const uint32_t* values, unsigned n, unsigned width) {
  const unsigned k = n - 1;
  switch (m.layout) {
    case Layout::Invalid:
      return false;
    case Layout::Constant:
      // Nothing is written after the first value and the mode byte, so this only checks that the
      // mode fits.
      return std::all_of(values, values + n, [&](uint32_t v) { return v == values[0]; });
    case Layout::WholeRuns:
      // For a single record this still writes one 0 byte, which the decoder consumes.
      return RunPlanes(sink, values + 1, k, width);
    case Layout::Nibbles: {
      uint32_t highs[kMaxDeltas];
      for (unsigned j = 0; j < k; ++j) {
        // The low nibble is stored once, in V0, so a value with another one cannot be coded in
        // this mode.
        if ((values[j + 1] & 0x0F) != (values[0] & 0x0F)) return false;
        highs[j] = values[j + 1] >> 4;
      }
      return PackedHighs(sink, highs, k, 0, 4);
    }
    default:
      break;
  }
  uint32_t raw[kMaxDeltas];
  if (!RawDeltas(values, n, width, DeltaBits(m), m.sign, raw)) return false;
  switch (m.layout) {
    case Layout::Deltas:
      for (unsigned j = 0; j < k; ++j)
        if (!sink.Number(raw[j], m.lowBytes)) return false;
      return true;
    case Layout::DeltaRuns:
      return RunPlanes(sink, raw, k, m.lowBytes);
    case Layout::Groups:
      return PackedHighs(sink, raw, k, m.lowBytes, 2);
    case Layout::Pairs:
      return PackedHighs(sink, raw, k, m.lowBytes, 4);
    case Layout::FiveBit:
      return FiveBit(sink, raw, k);
    default:
      return false;
  }
}

bool Encode(ByteSink& sink, unsigned column, ColumnMode mode, const uint32_t* values, unsigned n) {
  const ColumnInfo& info = ColumnOf(column);
  const uint32_t mask = WidthMask(info.width);
  // The copies into bytes below would silently cut a wider value, so it is refused here.
  if (!std::all_of(values, values + n, [&](uint32_t v) { return (v & ~mask) == 0; })) return false;
  if (!mode.coded) {
    for (unsigned i = 0; i < n; ++i)
      if (!sink.Number(values[i], info.width)) return false;
    return true;
  }
  uint8_t bytes[kMaxSubBlockRecords];
  switch (info.coder) {
    case Coder::ByteRuns:
      std::copy_n(values, n, bytes);
      return sink.Runs(bytes, n);
    case Coder::ByteColumn:
    case Coder::Nibble: {
      const ModeLayout m = ClassifyMode(info.coder, mode.mode);
      if (!sink.Byte(mode.mode)) return false;
      // No separate V0 here: a byte-run stream starts with its first value uncoded.
      if (m.layout == Layout::WholeRuns) {
        std::copy_n(values, n, bytes);
        return sink.Runs(bytes, n);
      }
      return sink.Byte(uint8_t(values[0])) && Following(sink, m, values, n, 1);
    }
    default:
      return sink.Number(values[0], info.width) && sink.Byte(mode.mode) &&
             Following(sink, ClassifyMode(info.coder, mode.mode), values, n, info.width);
  }
}

}  // namespace

size_t EncodeColumn(unsigned column, ColumnMode mode, const uint32_t* values, unsigned n, uint8_t* out,
                    size_t room) {
  // Zero records would leave no V0 to write, and more than kMaxSubBlockRecords would overrun the
  // fixed arrays used by the layouts.
  if (column >= kColumnCount || n == 0 || n > kMaxSubBlockRecords) return 0;
  ByteSink sink(out, room);
  return Encode(sink, column, mode, values, n) ? sink.Used() : 0;
}

}  // namespace orvanta::codec
