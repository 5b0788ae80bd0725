#include "link/codec/byte_runs.h"

#include <algorithm>

namespace ovdrv::codec {

bool ExpandByteRuns(ByteSource& in, size_t size, uint8_t* out) {
  uint8_t previous = 0;
  if (!in.Byte(&previous)) return false;
  if (size == 0) return true;
  out[0] = previous;
  size_t done = 1;
  while (done < size) {
    uint8_t c = 0;
    if (!in.Byte(&c)) return false;
    out[done++] = c;
    if (c == previous) {
      uint8_t repeat = 0;
      if (!in.Byte(&repeat)) return false;
      const size_t copies = std::min<size_t>(repeat, size - done);
      std::fill_n(out + done, copies, c);
      done += copies;
    }
    previous = c;
  }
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
    if (c == previous) {
      size_t repeat = 0;
      while (i < size && data[i] == c && repeat < 255) {
        ++repeat;
        ++i;
      }
      if (!put(uint8_t(repeat))) return 0;
    }
    previous = c;
  }
  return used;
}

}  // namespace ovdrv::codec
