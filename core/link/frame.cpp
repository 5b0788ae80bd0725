#include "link/frame.h"

#include <cstring>

#include "link/crc.h"

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Upper-case hexadecimal digits only; anything else ends the hexadecimal part.
struct HexTable {
  int8_t value[256];
  constexpr HexTable() : value() {
    for (int c = 0; c < 256; ++c) value[c] = -1;
    for (int d = 0; d < 10; ++d) value['0' + d] = int8_t(d);
    for (int d = 0; d < 6; ++d) value['A' + d] = int8_t(10 + d);
  }
};
constexpr HexTable kHex;

int HexValue(uint8_t c) { return kHex.value[c]; }

uint16_t Advance(uint16_t pos, size_t by) { return uint16_t((pos + by) % OVDRV_RING_SIZE); }

// A read-only view of the ring's waiting characters.
struct RingView {
  const OVDRV_Ring_t* ring;
  size_t count;
  uint8_t at(size_t i) const { return ring->data[(ring->read + i) % OVDRV_RING_SIZE]; }
};

void Consume(OVDRV_Ring_t* ring, size_t n) {
  if (n == 0) return;
  ring->read = Advance(ring->read, n);
  ring->full = false;
  ring->partialChars = 0;
}

// Keeps what an incomplete frame has decoded so far for the next scan.
int Incomplete(OVDRV_Ring_t* ring, size_t pos, size_t decoded) {
  ring->partialChars = uint16_t(pos);
  ring->partialDecoded = uint16_t(decoded);
  return OVDRV_SCAN_NONE;
}

int ScanShort(OVDRV_Ring_t* ring, const RingView& view, size_t* outLength) {
  if (view.count - 1 < OVDRV_MIN_SHORT_CHARS) return OVDRV_SCAN_NONE;
  uint8_t b[3];
  for (size_t i = 0; i < 3; ++i) {
    const int hi = HexValue(view.at(1 + 2 * i));
    const int lo = HexValue(view.at(2 + 2 * i));
    if (hi < 0 || lo < 0) {
      Consume(ring, 3 + 2 * i);
      return OVDRV_SCAN_MALFORMED;
    }
    b[i] = uint8_t(hi << 4 | lo);
  }
  Consume(ring, 8);  // start, six digits and one more character
  if (b[2] != uint8_t(b[0] + b[1] - 1)) return OVDRV_SCAN_CRC;
  *outLength = 2;
  return OVDRV_SCAN_DATA;
}

int ScanHexFrame(OVDRV_Ring_t* ring, const RingView& view, uint8_t start, bool crcCoversId, uint8_t* out,
                 size_t* outLength) {
  const size_t minimum = start == OVDRV_DATA_START ? OVDRV_MIN_DATA_CHARS : OVDRV_MIN_AUTH_CHARS;
  if (view.count - 1 < minimum) return OVDRV_SCAN_NONE;

  // Characters of the frame examined so far, and the bytes they gave.
  size_t pos = ring->partialChars ? ring->partialChars : 1;
  size_t decoded = ring->partialChars ? ring->partialDecoded : 0;
  uint8_t* bytes = ring->partial;
  for (;;) {
    if (pos >= view.count) return Incomplete(ring, pos, decoded);  // terminator not here yet
    const int hi = HexValue(view.at(pos));
    if (hi < 0) break;  // the terminator
    if (pos + 1 >= view.count) return Incomplete(ring, pos, decoded);
    const int lo = HexValue(view.at(pos + 1));
    if (lo < 0) {
      Consume(ring, pos + 2);
      return OVDRV_SCAN_NONE;
    }
    if (decoded == OVDRV_MAX_DECODED) {
      Consume(ring, pos);
      return OVDRV_SCAN_MALFORMED;
    }
    bytes[decoded++] = uint8_t(hi << 4 | lo);
    pos += 2;
  }
  Consume(ring, pos + 1);  // past the terminator
  if (decoded <= 4) return OVDRV_SCAN_NONE;
  const size_t from = crcCoversId ? 0 : 2;
  if (OVDRV_Crc16(bytes + from, decoded - from) != 0) return OVDRV_SCAN_CRC;
  std::memcpy(out, bytes, decoded - 2);
  *outLength = decoded - 2;
  return start == OVDRV_DATA_START ? OVDRV_SCAN_DATA : OVDRV_SCAN_AUTH;
}
}  // namespace

char* OVDRV_HexEncode(char* text, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    *text++ = kHexDigits[bytes[i] >> 4];
    *text++ = kHexDigits[bytes[i] & 15];
  }
  return text;
}

size_t OVDRV_RingCount(const OVDRV_Ring_t* ring) {
  if (ring->full) return OVDRV_RING_SIZE;
  return (ring->write + OVDRV_RING_SIZE - ring->read) % OVDRV_RING_SIZE;
}

bool OVDRV_RingPut(OVDRV_Ring_t* ring, const uint8_t* bytes, size_t count) {
  const size_t room = OVDRV_RING_SIZE - OVDRV_RingCount(ring);
  if (room == 0 || count > room) return false;
  for (size_t i = 0; i < count; ++i) ring->data[(ring->write + i) % OVDRV_RING_SIZE] = bytes[i];
  ring->write = Advance(ring->write, count);
  if (count != 0 && ring->write == ring->read) ring->full = true;
  return true;
}

int OVDRV_ScanFrame(OVDRV_Ring_t* ring, uint8_t* out, size_t* outLength) {
  return OVDRV_ScanFrameFrom(ring, OVDRV_FROM_CONTROLLER, out, outLength);
}

int OVDRV_ScanFrameFrom(OVDRV_Ring_t* ring, OVDRV_Sender sender, uint8_t* out, size_t* outLength) {
  *outLength = 0;
  for (;;) {
    const RingView view{ring, OVDRV_RingCount(ring)};
    if (view.count == 0) return OVDRV_SCAN_NONE;
    const uint8_t c = view.at(0);
    if (c != OVDRV_DATA_START && c != OVDRV_AUTH_START && c != OVDRV_SHORT_START) {
      Consume(ring, 1);  // noise between frames
      continue;
    }
    ring->frameStart = ring->read;
    if (c == OVDRV_SHORT_START) return ScanShort(ring, view, outLength);
    return ScanHexFrame(ring, view, c, sender == OVDRV_FROM_PROGRAM, out, outLength);
  }
}

void OVDRV_RingRewind(OVDRV_Ring_t* ring, uint16_t position) {
  ring->read = position;
  ring->partialChars = 0;
}

void OVDRV_FormatFrame(OVDRV_FrameText_t* frame, char start, const uint8_t* bytes, size_t count) {
  char* p = frame->text;
  *p++ = start;
  p = OVDRV_HexEncode(p, bytes, count);
  *p++ = '\n';
  *p++ = '\r';
  frame->length = uint16_t(p - frame->text);
}
