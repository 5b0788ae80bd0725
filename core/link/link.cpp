#include "link/link.h"

#include <cstring>

#include "link/crc.h"
#include "link/items.h"
#include "link/wire_fields.h"
#include "diagnostics/identity.h"

namespace orvanta {

namespace {
void FrameData(LinkContext* link, char start, uint8_t* bytes, size_t count) {
  FormatFrame(&link->frame, start, bytes, count);
}

void BuildAnswerFrame(LinkContext* link) {
  uint8_t bytes[2 + kAuthBody + 2];
  Put16(bytes, link->currentId);
  BuildAnswer(&link->sec, bytes + 2);
  Put16(bytes + 2 + kAuthBody, Crc16(bytes, 2 + kAuthBody));
  FrameData(link, kAuthStart, bytes, sizeof bytes);
}

// Packs items in priority order until one does not fit or declines.
uint32_t PackItems(LinkContext* link, uint32_t mask, size_t* used) {
  for (const int bit : kPackOrder) {
    if (!(mask & (1u << bit))) continue;
    int code = 0;
    while (CodeBit(code) != bit) ++code;
    const PackResult r = PackItem(link, code, link->requestBuffer + *used, *used);
    if (r.outcome != PackOutcome::Packed) break;
    *used += r.size;
    mask &= ~(1u << bit);
  }
  return mask;
}

void BuildDataFrame(LinkContext* link, uint32_t mask, uint32_t* left) {
  size_t used = 0;
  *left = PackItems(link, mask, &used);
  uint8_t bytes[2 + kMaxRequestPayload + 2];
  const size_t padded = Seal(&link->sec, link->requestBuffer, used);
  Put16(bytes, link->currentId);
  std::memcpy(bytes + 2, link->requestBuffer, padded);
  Put16(bytes + 2 + padded, Crc16(bytes, 2 + padded));
  FrameData(link, kDataStart, bytes, 2 + padded + 2);
}

// Appends an opened payload to the store; the caller has made sure it fits.
void Accumulate(AccumulatedPayloads* acc, const uint8_t* payload, size_t length) {
  Put16(acc->data + acc->total, uint16_t(length));
  std::memcpy(acc->data + acc->total + 2, payload, length);
  acc->total = uint16_t(acc->total + 2 + length);
}

// `frame` holds the ID and at least the 24 bytes of a challenge.
void OnChallenge(LinkContext* link, const uint8_t* frame) {
  link->replyFlags |= kFlagChallenge;
  link->currentId = Get16(frame);
  VersionFromWord(Get32(frame + 2 + 20), link->rx.version);
  OpenChallenge(&link->sec, frame + 2, link->currentId);
}

// Reads the items of one payload until the reading stops.
void DispatchPayload(LinkContext* link, const uint8_t* p, size_t length) {
  while (length > 0) {
    int flagBit = -1;
    const size_t consumed = ReadItem(link, p, length, &flagBit);
    if (consumed == 0) break;
    if (flagBit >= 0) link->replyFlags |= 1u << flagBit;
    p += consumed;
    length -= consumed;
  }
}
}  // namespace

void InitLink(LinkContext* link, const KeyTable* keys, const uint8_t* firmware, size_t firmwareSize) {
  std::memset(static_cast<void*>(link), 0, sizeof *link);
  InitSecurity(&link->sec, keys);
  if (firmware) {
    link->fw.fwImage = firmware;
    link->fw.fwImageSize = firmwareSize;
  }
}

uint32_t BuildRequest(LinkContext* link, uint32_t mask) {
  if (mask & kMaskAnswer) {
    BuildAnswerFrame(link);
    return 0;
  }
  RandomStep(&link->sec);
  if (mask == 0) return 0;
  uint32_t left = 0;
  BuildDataFrame(link, mask, &left);
  return left;
}

bool DispatchPending(LinkContext* link) {
  AccumulatedPayloads& acc = link->accumulated;
  if (acc.total < 2) return false;
  const size_t length = Get16(acc.data);
  const size_t entry = 2 + length;
  // The item readers never touch the store, so the payload is read in place.
  DispatchPayload(link, acc.data + 2, length);
  std::memmove(acc.data, acc.data + entry, acc.total - entry);
  acc.total = uint16_t(acc.total - entry);
  return true;
}

void ReceiveBytes(LinkContext* link, const uint8_t* bytes, size_t count) {
  RandomStep(&link->sec);
  if (!RingPut(&link->ring, bytes, count)) {
    link->lastError = kErrRingFull;
    return;
  }
  uint8_t frame[kMaxDecoded];
  for (;;) {
    const uint16_t before = link->ring.read;
    const bool wasFull = link->ring.full;
    size_t length = 0;
    const int kind = ScanFrame(&link->ring, frame, &length);
    if (kind == kScanNone) {
      if (link->ring.read == before && link->ring.full == wasFull) break;
      continue;
    }
    if (kind == kScanCrc || kind == kScanMalformed) {
      // The damaged frame is dropped; a complete frame behind it is read now
      // rather than left waiting for characters that may never come.
      link->lastError = int16_t(kind);
      ++link->damagedFrames;
      continue;
    }
    if (kind == kScanAuth) {
      if (length < 2 + kAuthBody) {  // too short to hold a challenge
        link->lastError = kErrMalformed;
        ++link->damagedFrames;
        break;
      }
      OnChallenge(link, frame);
      return;
    }
    if (length == 2) continue;  // a short "[" frame: checked, no effect

    // A data frame: ID, then the encrypted payload.
    const size_t payloadLength = length - 2;
    const size_t storedLength = payloadLength >= 4 ? payloadLength - 4 : 0;  // without the CRC-32
    if (size_t(link->accumulated.total) + 2 + storedLength > kAccumulatedMax) {
      RingRewind(&link->ring, link->ring.frameStart);  // digested after earlier payloads
      break;
    }
    link->currentId = Get16(frame);
    link->linkStatus &= ~kLinkUnsealFailed;
    const int usable = Unseal(&link->sec, frame + 2, payloadLength);  // at most storedLength
    if (usable < 0) {
      link->linkStatus |= kLinkUnsealFailed;
      ++link->damagedFrames;
      return;
    }
    Accumulate(&link->accumulated, frame + 2, size_t(usable));
  }
  DispatchPending(link);
}

int AuthState(const LinkContext* link) {
  const uint32_t f = link->sec.secFlags;
  if (!(f & kSecSession)) return 3;
  if (f & kSecByDefault) return 1;
  if (f & kSecByFallback) return 2;
  return 0;
}

}  // namespace orvanta
