#pragma once
// The link context: one flat record per program holding everything between
// the serial port and the callers - request parameters, received data,
// firmware transfer state, security state, receive ring and the frame text
// to send. Free functions build requests and digest received characters; they
// know nothing of ports or windows.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "link/commands.h"
#include "link/frame.h"
#include "link/security.h"

namespace orvanta {

constexpr size_t kAccumulatedMax = 1028;

// Link status bits.
enum : uint8_t {
  kLinkUnsealFailed = 0x01,  // the last data frame did not open
  kLinkCallResult = 0x02,    // result byte of the last test-call reply
};

// Last link error.
enum : int16_t {
  kErrNone = 0,
  kErrRingFull = -1,
  kErrChecksum = -3,
  kErrMalformed = -4,
};

// fwFlags bits.
enum : uint8_t {
  kFwImageBad = 0x01,   // the image failed its check
  kFwMismatch = 0x02,    // the controller's state does not match; restart at block 0
  kFwAllPacked = 0x04,  // every block has been packed
  kFwStateKnown = 0x08, // a transfer state arrived; blocks may be sent
};

struct OutgoingFirmware {
  const uint8_t* fwImage;  // header first; owned by the caller
  size_t fwImageSize;      // bytes loaded into the image buffer
  uint8_t fwFlags;
  uint8_t fwPercent;
  uint32_t fwNextBlock;    // 0 is the header, 1..N the image
};

// Decrypted payloads waiting to be dispatched, each stored as a big-endian
// uint16 length followed by its bytes.
struct AccumulatedPayloads {
  uint16_t total;
  uint8_t data[kAccumulatedMax];
};

struct LinkContext {
  uint16_t currentId;
  int16_t lastError;
  uint32_t replyFlags;
  uint8_t linkStatus;
  // Frames that arrived damaged (checksum, format, or a payload that would
  // not open) since the record was initialised; the exchange log tells a
  // corrupt answer from silence by it.
  uint32_t damagedFrames;
  ReceivedData rx;
  RequestParameters request;
  OutgoingFirmware fw;
  AccumulatedPayloads accumulated;
  uint8_t requestBuffer[kRequestBudget];
  SecurityState sec;
  ReceiveRing ring;
  FrameText frame;
};
static_assert(std::is_trivially_copyable_v<LinkContext>, "the link context is a plain record");

// Zeroes the record, initialises the security state with `keys` (kept by
// reference) and stores the firmware image, when one is given.
void InitLink(LinkContext* link, const KeyTable* keys, const uint8_t* firmware = nullptr,
                size_t firmwareSize = 0);

// Builds the frame text for `mask`. Bit 31 builds the authorization answer
// and returns 0. Otherwise draws a fresh random word and, unless the mask is
// 0, builds a data frame; returns the mask bits that were not packed.
uint32_t BuildRequest(LinkContext* link, uint32_t mask);

// Digests received characters: frames are cut out, payloads opened and
// accumulated, and the oldest accumulated payload is dispatched.
void ReceiveBytes(LinkContext* link, const uint8_t* bytes, size_t count);

// Dispatches the next accumulated payload, if any; returns whether one was.
// ReceiveBytes dispatches one payload per call; a caller waiting for a reply
// flag drains the rest with this, so that a reply in the second of two frames
// that arrived together is not left waiting for further characters.
bool DispatchPending(LinkContext* link);

// 3 no session key; 1 established with the default key; 2 with the fallback
// key; 0 with the password key or a per-controller key.
int AuthState(const LinkContext* link);

// The frame the last BuildRequest produced.
inline const char* LastFrameData(const LinkContext* link) { return link->frame.text; }
inline size_t LastFrameLength(const LinkContext* link) { return link->frame.length; }

}  // namespace orvanta
