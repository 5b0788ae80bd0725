#pragma once
// The text framing of the controller link: hexadecimal frames with a start
// character and a terminator, the receive ring and the frame scanner.
#include <cstddef>
#include <cstdint>

constexpr size_t OVDRV_RING_SIZE = 4096;          // receive ring, characters
constexpr size_t OVDRV_FRAME_TEXT_MAX = 2048;     // hexadecimal text of one sent frame
constexpr size_t OVDRV_MAX_DECODED = 1024;        // decoded bytes of one received frame
constexpr size_t OVDRV_REQUEST_BUDGET = 1000;     // padded request payload
constexpr size_t OVDRV_MAX_REQUEST_PAYLOAD = 992; // largest multiple of 16 within the budget
constexpr size_t OVDRV_MIN_DATA_CHARS = 40;       // after "!" before a data frame is examined
constexpr size_t OVDRV_MIN_AUTH_CHARS = 50;       // after "?"
constexpr size_t OVDRV_MIN_SHORT_CHARS = 7;       // after "["

constexpr char OVDRV_DATA_START = '!';
constexpr char OVDRV_AUTH_START = '?';
constexpr char OVDRV_SHORT_START = '[';

// Results of OVDRV_ScanFrame.
enum : int {
  OVDRV_SCAN_DATA = 0,       // a data frame, or a valid short frame (outLength 2)
  OVDRV_SCAN_AUTH = 1,       // an authorization frame
  OVDRV_SCAN_NONE = -2,      // nothing complete, or something discarded
  OVDRV_SCAN_CRC = -3,       // checksum error
  OVDRV_SCAN_MALFORMED = -4  // frame too long, or malformed short frame
};

struct OVDRV_Ring_t {
  uint8_t data[OVDRV_RING_SIZE];
  uint16_t read;
  uint16_t write;
  bool full;
  uint16_t frameStart;  // read position of the frame the last scan returned
  // An incomplete frame at the read position is decoded once: the next scan
  // resumes after the characters already examined instead of starting over,
  // which gives the same result since waiting characters never change.
  uint16_t partialChars;    // characters of that frame examined, 0 when none
  uint16_t partialDecoded;  // bytes decoded from them
  uint8_t partial[OVDRV_MAX_DECODED];
};

// What SendFrame writes: start character, hexadecimal text, LF, CR.
struct OVDRV_FrameText_t {
  char text[OVDRV_FRAME_TEXT_MAX + 4];
  uint16_t length;
};

// Writes 2 x count upper-case hexadecimal characters; returns the position after them.
char* OVDRV_HexEncode(char* text, const uint8_t* bytes, size_t count);

// Number of characters waiting in the ring.
size_t OVDRV_RingCount(const OVDRV_Ring_t* ring);

// Appends received characters; false (nothing stored) when they do not fit.
bool OVDRV_RingPut(OVDRV_Ring_t* ring, const uint8_t* bytes, size_t count);

// Cuts the next frame out of the ring. For "!" and "?" the decoded bytes (ID
// first) go to `out` (room for OVDRV_MAX_DECODED bytes) and *outLength is the
// decoded count minus 2 (the CRC-16).
int OVDRV_ScanFrame(OVDRV_Ring_t* ring, uint8_t* out, size_t* outLength);

// The controller's frames carry a CRC-16 over everything after the ID; the
// program's frames one over the ID too. The simulated controller scans the
// program's frames with OVDRV_FROM_PROGRAM.
enum OVDRV_Sender { OVDRV_FROM_CONTROLLER, OVDRV_FROM_PROGRAM };
int OVDRV_ScanFrameFrom(OVDRV_Ring_t* ring, OVDRV_Sender sender, uint8_t* out, size_t* outLength);

// Moves the read position back to `position` (a frame start the last scan
// reported), so that frame is scanned again later.
void OVDRV_RingRewind(OVDRV_Ring_t* ring, uint16_t position);

// Frame text from binary frame bytes: start character, hexadecimal, LF, CR.
// `bytes` must fit the text buffer (at most (OVDRV_FRAME_TEXT_MAX) / 2 bytes).
void OVDRV_FormatFrame(OVDRV_FrameText_t* frame, char start, const uint8_t* bytes, size_t count);
