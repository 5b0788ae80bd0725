#include "link/codec/column_decoder.h"

#include <algorithm>

#include "link/codec/byte_runs.h"
#include "link/codec/column_layout.h"

namespace orvanta::codec {
namespace {

constexpr unsigned kMaxDeltas = kMaxSubBlockRecords - 1;
// Largest byte-run expansion: k whole 4-byte values, or n bytes.
constexpr unsigned kMaxExpansion = 4 * kMaxSubBlockRecords;

// Assembles count values of Bytes bytes from byte planes (most significant
// plane first).
template <unsigned Bytes>
void FromPlanesOf(const uint8_t* planes, unsigned count, uint32_t* out) {
  for (unsigned j = 0; j < count; ++j) {
    uint32_t v = 0;
    for (unsigned b = 0; b < Bytes; ++b) v = (v << 8) | planes[b * count + j];
    out[j] = v;
  }
}

void FromPlanes(const uint8_t* planes, unsigned count, unsigned bytes, uint32_t* out) {
  switch (bytes) {
    case 0: std::fill_n(out, count, 0u); return;
    case 1: FromPlanesOf<1>(planes, count, out); return;
    case 2: FromPlanesOf<2>(planes, count, out); return;
    case 3: FromPlanesOf<3>(planes, count, out); return;
    default: FromPlanesOf<4>(planes, count, out); return;
  }
}

bool ReadRunPlanes(ByteSource& in, unsigned count, unsigned bytes, uint32_t* out) {
  uint8_t expanded[kMaxExpansion];
  if (!ExpandByteRuns(in, size_t(count) * bytes, expanded)) return false;
  FromPlanes(expanded, count, bytes, out);
  return true;
}

template <unsigned LowBytes>
uint32_t LowPart(const uint8_t* p) {
  uint32_t v = 0;
  for (unsigned b = 0; b < LowBytes; ++b) v = (v << 8) | p[b];
  return v;
}

// Deltas whose low parts are whole bytes and whose high parts of HiBits bits
// are packed (8 / HiBits) to a byte after each group of low parts; the last,
// shorter group has its high parts right-aligned.
template <unsigned LowBytes, unsigned HiBits>
bool ReadPackedHighsOf(ByteSource& in, unsigned k, uint32_t* raw) {
  constexpr unsigned perByte = 8 / HiBits;
  constexpr uint32_t hiMask = (1u << HiBits) - 1;
  const size_t groups = (size_t(k) + perByte - 1) / perByte;
  const uint8_t* p = in.Take(size_t(k) * LowBytes + groups);
  if (p == nullptr) return false;
  for (unsigned start = 0; start < k; start += perByte) {
    const unsigned r = std::min(perByte, k - start);
    const uint8_t highs = p[r * LowBytes];
    for (unsigned j = 0; j < r; ++j, p += LowBytes) {
      const uint32_t high = (highs >> (HiBits * (r - 1 - j))) & hiMask;
      raw[start + j] = LowPart<LowBytes>(p) | high << (8 * LowBytes);
    }
    ++p;  // the byte of high parts
  }
  return true;
}

template <unsigned HiBits>
bool ReadPackedHighs(ByteSource& in, unsigned k, unsigned lowBytes, uint32_t* raw) {
  switch (lowBytes) {
    case 0: return ReadPackedHighsOf<0, HiBits>(in, k, raw);
    case 1: return ReadPackedHighsOf<1, HiBits>(in, k, raw);
    case 2: return ReadPackedHighsOf<2, HiBits>(in, k, raw);
    default: return ReadPackedHighsOf<3, HiBits>(in, k, raw);
  }
}

template <unsigned LowBytes>
bool ReadWholeDeltasOf(ByteSource& in, unsigned k, uint32_t* raw) {
  const uint8_t* p = in.Take(size_t(k) * LowBytes);
  if (p == nullptr) return false;
  for (unsigned j = 0; j < k; ++j, p += LowBytes) raw[j] = LowPart<LowBytes>(p);
  return true;
}

bool ReadWholeDeltas(ByteSource& in, unsigned k, unsigned lowBytes, uint32_t* raw) {
  switch (lowBytes) {
    case 0: return ReadWholeDeltasOf<0>(in, k, raw);
    case 1: return ReadWholeDeltasOf<1>(in, k, raw);
    case 2: return ReadWholeDeltasOf<2>(in, k, raw);
    default: return ReadWholeDeltasOf<3>(in, k, raw);
  }
}

// k values of 5 bits, most significant bit first; leftover bits are ignored.
bool ReadFiveBit(ByteSource& in, unsigned k, uint32_t* raw) {
  const size_t length = (5 * size_t(k) + 7) / 8;
  const uint8_t* bits = in.Take(length);
  if (bits == nullptr) return false;
  for (unsigned j = 0; j < k; ++j) {
    const size_t at = 5 * size_t(j);
    const size_t byte = at / 8;
    const unsigned window = (unsigned(bits[byte]) << 8) | (byte + 1 < length ? bits[byte + 1] : 0u);
    raw[j] = (window >> (11 - at % 8)) & 0x1Fu;
  }
  return true;
}

// Reads the k raw deltas of a delta layout.
bool ReadRawDeltas(ByteSource& in, const ModeLayout& m, unsigned k, uint32_t* raw) {
  switch (m.layout) {
    case Layout::Deltas:
      return ReadWholeDeltas(in, k, m.lowBytes, raw);
    case Layout::DeltaRuns:
      return ReadRunPlanes(in, k, m.lowBytes, raw);
    case Layout::Groups:
      return ReadPackedHighs<2>(in, k, m.lowBytes, raw);
    case Layout::Pairs:
      return ReadPackedHighs<4>(in, k, m.lowBytes, raw);
    case Layout::FiveBit:
      return ReadFiveBit(in, k, raw);
    default:
      return false;
  }
}

// The values after V0 for layout m: whole values, or V0 plus the deltas.
bool ReadFollowing(ByteSource& in, const ModeLayout& m, unsigned n, unsigned width, uint32_t* values) {
  const unsigned k = n - 1;
  const uint32_t mask = WidthMask(width);
  switch (m.layout) {
    case Layout::Invalid:
      return false;
    case Layout::Constant:
      std::fill_n(values + 1, k, values[0]);
      return true;
    case Layout::WholeRuns:
      return ReadRunPlanes(in, k, width, values + 1);
    default:
      break;
  }
  uint32_t raw[kMaxDeltas];
  if (!ReadRawDeltas(in, m, k, raw)) return false;
  // delta = (raw ^ flip) - offset covers all three signs: unsigned (0, 0),
  // negative (0, 2^bits) and two's complement (2^(bits-1), 2^(bits-1)).
  const unsigned bits = DeltaBits(m);
  const uint32_t half = bits == 0 ? 0 : uint32_t(1) << (bits - 1);
  const uint32_t flip = m.sign == Sign::Signed ? half : 0;
  const uint32_t offset = m.sign == Sign::Signed ? half : m.sign == Sign::Negative ? uint32_t(1) << bits : 0;
  uint32_t v = values[0];
  for (unsigned j = 0; j < k; ++j) {
    v = (v + (raw[j] ^ flip) - offset) & mask;
    values[j + 1] = v;
  }
  return true;
}

bool DecodePlain(ByteSource& in, unsigned n, unsigned width, uint32_t* values) {
  const uint8_t* p = in.Take(size_t(n) * width);
  if (p == nullptr) return false;
  for (unsigned i = 0; i < n; ++i, p += width) {
    uint32_t v = 0;
    for (unsigned b = 0; b < width; ++b) v = (v << 8) | p[b];
    values[i] = v;
  }
  return true;
}

bool DecodeByteRunsColumn(ByteSource& in, unsigned n, uint32_t* values) {
  uint8_t expanded[kMaxSubBlockRecords];
  if (!ExpandByteRuns(in, n, expanded)) return false;
  std::copy_n(expanded, n, values);
  return true;
}

// Coders whose first value comes before the mode byte.
bool DecodeValueFirst(ByteSource& in, Coder coder, unsigned width, unsigned n, uint32_t* values) {
  uint64_t v0 = 0;
  uint8_t mode = 0;
  if (!in.Number(width, &v0) || !in.Byte(&mode)) return false;
  values[0] = uint32_t(v0);
  return ReadFollowing(in, ClassifyMode(coder, mode), n, width, values);
}

// Byte and nibble columns: mode byte first, then V0, which also opens a
// byte-run stream.
bool DecodeModeFirst(ByteSource& in, Coder coder, unsigned n, uint32_t* values) {
  uint8_t mode = 0;
  if (!in.Byte(&mode)) return false;
  const ModeLayout m = ClassifyMode(coder, mode);
  if (m.layout == Layout::WholeRuns) return DecodeByteRunsColumn(in, n, values);
  uint8_t v0 = 0;
  if (!in.Byte(&v0)) return false;
  values[0] = v0;
  if (m.layout != Layout::Nibbles) return ReadFollowing(in, m, n, 1, values);
  // Upper nibbles two to a byte, every value keeping V0's low nibble.
  uint32_t highs[kMaxDeltas];
  if (!ReadPackedHighs<4>(in, n - 1, 0, highs)) return false;
  for (unsigned j = 1; j < n; ++j) values[j] = (highs[j - 1] << 4) | (v0 & 0x0Fu);
  return true;
}

}  // namespace

bool DecodeColumn(ByteSource& in, unsigned column, bool coded, unsigned n, uint32_t* values) {
  const ColumnInfo& info = ColumnOf(column);
  if (!coded) return DecodePlain(in, n, info.width, values);
  switch (info.coder) {
    case Coder::ByteRuns:
      return DecodeByteRunsColumn(in, n, values);
    case Coder::ByteColumn:
    case Coder::Nibble:
      return DecodeModeFirst(in, info.coder, n, values);
    default:
      return DecodeValueFirst(in, info.coder, info.width, n, values);
  }
}

}  // namespace orvanta::codec
