/*
 * Encodes outgoing bytes as hexadecimal frame text and cuts received frames back out of a ring
 * buffer. RingPut appends characters; a scan then drops noise, picks a scanner by the start
 * character and consumes the frame once it is complete or rejected. An incomplete frame stays in
 * the ring with its decoded prefix saved, so the next scan resumes there. kScanNone covers both
 * waiting and something dropped, so a caller compares the read position before and after to know
 * whether to scan again.
 */
#include "link/frame.h"

#include <cstring>

#include "link/crc.h"

namespace orvanta {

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

uint16_t Advance(uint16_t pos, size_t by) { return uint16_t((pos + by) % kReceiveRingSize); }

// A read-only view of the ring's waiting characters.
struct RingView {
  const ReceiveRing* ring;
  size_t count;
  uint8_t at(size_t i) const { return ring->data[(ring->read + i) % kReceiveRingSize]; }
};

void Consume(ReceiveRing* ring, size_t n) {
  if (n == 0) return;
  ring->read = Advance(ring->read, n);
  ring->full = false;
  // The saved prefix belongs to the frame at the old read position and must not be applied to the
  // next one.
  ring->partialChars = 0;
}

// Keeps what an incomplete frame has decoded so far for the next scan.
int Incomplete(ReceiveRing* ring, size_t pos, size_t decoded) {
  ring->partialChars = uint16_t(pos);
  ring->partialDecoded = uint16_t(decoded);
  return kScanNone;
}

int ScanShort(ReceiveRing* ring, const RingView& view, size_t* outLength) {
  if (view.count - 1 < kMinShortChars) return kScanNone;
  uint8_t b[3];
  for (size_t i = 0; i < 3; ++i) {
    const int hi = HexValue(view.at(1 + 2 * i));
    const int lo = HexValue(view.at(2 + 2 * i));
    if (hi < 0 || lo < 0) {
      Consume(ring, 3 + 2 * i);
      return kScanMalformed;
    }
    b[i] = uint8_t(hi << 4 | lo);
  }
  Consume(ring, 8);  // start, six digits and one more character
  // The third byte is the sum of the first two less 1, modulo 256: 10 and 20 need 2F.
  if (b[2] != uint8_t(b[0] + b[1] - 1)) return kScanCrc;
  *outLength = 2;
  return kScanData;
}

int ScanHexFrame(ReceiveRing* ring, const RingView& view, uint8_t start, bool crcCoversId, uint8_t* out,
                 size_t* outLength) {
  const size_t minimum = start == kDataStart ? kMinDataChars : kMinAuthChars;
  if (view.count - 1 < minimum) return kScanNone;

  // Characters of the frame examined so far, and the bytes they gave.
  size_t pos = ring->partialChars ? ring->partialChars : 1;
  // Offset 0 is the start character, so a saved position is at least 1 and 0 can mean that nothing
  // is saved.
  size_t decoded = ring->partialChars ? ring->partialDecoded : 0;
  uint8_t* bytes = ring->partial;
  for (;;) {
    if (pos >= view.count) return Incomplete(ring, pos, decoded);  // terminator not here yet
    const int hi = HexValue(view.at(pos));
    if (hi < 0) break;  // the terminator
    if (pos + 1 >= view.count) return Incomplete(ring, pos, decoded);
    const int lo = HexValue(view.at(pos + 1));
    if (lo < 0) {
      // An odd digit count drops the frame without an error code; the moved read position is the
      // only sign of it.
      Consume(ring, pos + 2);
      return kScanNone;
    }
    if (decoded == kMaxDecoded) {
      // The digits left over are not start characters, so the next scan discards them as noise.
      Consume(ring, pos);
      return kScanMalformed;
    }
    bytes[decoded++] = uint8_t(hi << 4 | lo);
    pos += 2;
  }
  // FormatFrame ends with LF and CR: the LF is the terminator here, and the CR is later skipped as
  // noise.
  Consume(ring, pos + 1);  // past the terminator
  if (decoded <= 4) return kScanNone;
  const size_t from = crcCoversId ? 0 : 2;
  // With init 0 and no final XOR, running the CRC over the data and its own big-endian CRC gives
  // 0.
  if (Crc16(bytes + from, decoded - from) != 0) return kScanCrc;
  std::memcpy(out, bytes, decoded - 2);
  *outLength = decoded - 2;
  return start == kDataStart ? kScanData : kScanAuth;
}
}  // namespace

char* HexEncode(char* text, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    *text++ = kHexDigits[bytes[i] >> 4];
    *text++ = kHexDigits[bytes[i] & 15];
  }
  return text;
}

size_t RingCount(const ReceiveRing* ring) {
  if (ring->full) return kReceiveRingSize;
  // Adding the size first keeps the difference positive across the wrap: write 10 and read 4090
  // give 16. Equal positions mean empty here, since a full ring has returned above.
  return (ring->write + kReceiveRingSize - ring->read) % kReceiveRingSize;
}

bool RingPut(ReceiveRing* ring, const uint8_t* bytes, size_t count) {
  const size_t room = kReceiveRingSize - RingCount(ring);
  if (room == 0 || count > room) return false;
  for (size_t i = 0; i < count; ++i) ring->data[(ring->write + i) % kReceiveRingSize] = bytes[i];
  ring->write = Advance(ring->write, count);
  if (count != 0 && ring->write == ring->read) ring->full = true;
  return true;
}

int ScanFrame(ReceiveRing* ring, uint8_t* out, size_t* outLength) {
  return ScanFrameFrom(ring, kFromController, out, outLength);
}

int ScanFrameFrom(ReceiveRing* ring, FrameSender sender, uint8_t* out, size_t* outLength) {
  *outLength = 0;
  for (;;) {
    const RingView view{ring, RingCount(ring)};
    if (view.count == 0) return kScanNone;
    const uint8_t c = view.at(0);
    if (c != kDataStart && c != kAuthStart && c != kShortStart) {
      Consume(ring, 1);  // noise between frames
      continue;
    }
    // Recorded before anything is consumed, so that RingRewind can return to this start character.
    ring->frameStart = ring->read;
    if (c == kShortStart) return ScanShort(ring, view, outLength);
    return ScanHexFrame(ring, view, c, sender == kFromProgram, out, outLength);
  }
}

// Consuming only moves the read index, so the frame's characters are still in the buffer as long
// as no RingPut has overwritten them.
void RingRewind(ReceiveRing* ring, uint16_t position) {
  ring->read = position;
  ring->partialChars = 0;
}

void FormatFrame(FrameText* frame, char start, const uint8_t* bytes, size_t count) {
  char* p = frame->text;
  *p++ = start;
  p = HexEncode(p, bytes, count);
  *p++ = '\n';
  *p++ = '\r';
  frame->length = uint16_t(p - frame->text);
}

}  // namespace orvanta
