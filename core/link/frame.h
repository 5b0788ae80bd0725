#pragma once
// The text framing of the controller link: hexadecimal frames with a start
// character and a terminator, the receive ring and the frame scanner.
#include <cstddef>
#include <cstdint>

namespace orvanta {

constexpr size_t kReceiveRingSize = 4096;          // receive ring, characters
constexpr size_t kFrameTextMax = 2048;     // hexadecimal text of one sent frame
constexpr size_t kMaxDecoded = 1024;        // decoded bytes of one received frame
constexpr size_t kRequestBudget = 1000;     // padded request payload
constexpr size_t kMaxRequestPayload = 992; // largest multiple of 16 within the budget
constexpr size_t kMinDataChars = 40;       // after "!" before a data frame is examined
constexpr size_t kMinAuthChars = 50;       // after "?"
constexpr size_t kMinShortChars = 7;       // after "["

constexpr char kDataStart = '!';
constexpr char kAuthStart = '?';
constexpr char kShortStart = '[';

// Results of ScanFrame.
enum : int {
  kScanData = 0,       // a data frame, or a valid short frame (outLength 2)
  kScanAuth = 1,       // an authorization frame
  kScanNone = -2,      // nothing complete, or something discarded
  kScanCrc = -3,       // checksum error
  kScanMalformed = -4  // frame too long, or malformed short frame
};

struct ReceiveRing {
  uint8_t data[kReceiveRingSize];
  uint16_t read;
  uint16_t write;
  bool full;
  uint16_t frameStart;  // read position of the frame the last scan returned
  // An incomplete frame at the read position is decoded once: the next scan
  // resumes after the characters already examined instead of starting over,
  // which gives the same result since waiting characters never change.
  uint16_t partialChars;    // characters of that frame examined, 0 when none
  uint16_t partialDecoded;  // bytes decoded from them
  uint8_t partial[kMaxDecoded];
};

// What SendFrame writes: start character, hexadecimal text, LF, CR.
struct FrameText {
  char text[kFrameTextMax + 4];
  uint16_t length;
};

// Writes 2 x count upper-case hexadecimal characters; returns the position after them.
char* HexEncode(char* text, const uint8_t* bytes, size_t count);

// Number of characters waiting in the ring.
size_t RingCount(const ReceiveRing* ring);

// Appends received characters; false (nothing stored) when they do not fit.
bool RingPut(ReceiveRing* ring, const uint8_t* bytes, size_t count);

// Cuts the next frame out of the ring. For "!" and "?" the decoded bytes (ID
// first) go to `out` (room for kMaxDecoded bytes) and *outLength is the
// decoded count minus 2 (the CRC-16).
int ScanFrame(ReceiveRing* ring, uint8_t* out, size_t* outLength);

// The controller's frames carry a CRC-16 over everything after the ID; the
// program's frames one over the ID too. The simulated controller scans the
// program's frames with kFromProgram.
enum FrameSender { kFromController, kFromProgram };
int ScanFrameFrom(ReceiveRing* ring, FrameSender sender, uint8_t* out, size_t* outLength);

// Moves the read position back to `position` (a frame start the last scan
// reported), so that frame is scanned again later.
void RingRewind(ReceiveRing* ring, uint16_t position);

// Frame text from binary frame bytes: start character, hexadecimal, LF, CR.
// `bytes` must fit the text buffer (at most (kFrameTextMax) / 2 bytes).
void FormatFrame(FrameText* frame, char start, const uint8_t* bytes, size_t count);

}  // namespace orvanta
