/*
 * Expands and writes byte runs, where two equal bytes in a row are followed by a repeat count.
 * Both directions compare with the byte output last, so they agree on where a count stands.
 */
#include "link/codec/byte_runs.h"

#include <algorithm>

namespace orvanta::codec {

bool ExpandByteRuns(ByteSource& in, size_t size, uint8_t* out) {
  // Works on the remaining input directly; the source moves on at the end.
  const uint8_t* const begin = in.Position();
  const uint8_t* p = begin;
  const uint8_t* const end = begin + in.Remaining();
  if (p == end) return false;
  uint8_t previous = *p++;
  if (size != 0) {
    out[0] = previous;
    size_t done = 1;
    while (done < size) {
      if (p == end) return false;
      const uint8_t c = *p++;
      out[done++] = c;
      if (c == previous) {
        if (p == end) return false;
        const size_t copies = std::min<size_t>(*p++, size - done);
        std::fill_n(out + done, copies, c);
        done += copies;
      }
      previous = c;
    }
  }
  in.Take(size_t(p - begin));
  return true;
}

size_t CompressByteRuns(const uint8_t* data, size_t size, uint8_t* out, size_t room) {
  size_t used = 0;
  auto put = [&](uint8_t byte) {
    if (used == room) return false;
    out[used++] = byte;
    return true;
  };
  if (size == 0) return put(0) ? used : 0;
  if (!put(data[0])) return 0;
  uint8_t previous = data[0];
  size_t i = 1;
  while (i < size) {
    const uint8_t c = data[i++];
    if (!put(c)) return 0;
    // 7 7 7 7 5 becomes 7 7 2 5: the pair, two more repeats, then the next byte.
    if (c == previous) {
      size_t repeat = 0;
      while (i < size && data[i] == c && repeat < 255) {
        ++repeat;
        ++i;
      }
      if (!put(uint8_t(repeat))) return 0;
    }
    // Kept after a run too: 258 equal bytes take 7 7 255, then 7 0, because the next 7 again
    // equals `previous`.
    previous = c;
  }
  return used;
}

}  // namespace orvanta::codec
