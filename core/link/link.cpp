#include "link/link.h"

#include <cstring>

#include "link/crc.h"
#include "link/items.h"
#include "link/wire_fields.h"
#include "diagnostics/identity.h"

namespace {
void FrameData(OVDRV_Link_t* link, char start, uint8_t* bytes, size_t count) {
  OVDRV_FormatFrame(&link->frame, start, bytes, count);
}

void BuildAnswerFrame(OVDRV_Link_t* link) {
  uint8_t bytes[2 + OVDRV_AUTH_BODY + 2];
  OVDRV_Put16(bytes, link->currentId);
  OVDRV_BuildAnswer(&link->sec, bytes + 2);
  OVDRV_Put16(bytes + 2 + OVDRV_AUTH_BODY, OVDRV_Crc16(bytes, 2 + OVDRV_AUTH_BODY));
  FrameData(link, OVDRV_AUTH_START, bytes, sizeof bytes);
}

// Packs items in priority order until one does not fit or declines.
uint32_t PackItems(OVDRV_Link_t* link, uint32_t mask, size_t* used) {
  for (const int bit : OVDRV_PACK_ORDER) {
    if (!(mask & (1u << bit))) continue;
    int code = 0;
    while (OVDRV_CodeBit(code) != bit) ++code;
    const OVDRV_PackResult r = OVDRV_PackItem(link, code, link->requestBuffer + *used, *used);
    if (r.outcome != OVDRV_PackOutcome::Packed) break;
    *used += r.size;
    mask &= ~(1u << bit);
  }
  return mask;
}

void BuildDataFrame(OVDRV_Link_t* link, uint32_t mask, uint32_t* left) {
  size_t used = 0;
  *left = PackItems(link, mask, &used);
  uint8_t bytes[2 + OVDRV_MAX_REQUEST_PAYLOAD + 2];
  const size_t padded = OVDRV_Seal(&link->sec, link->requestBuffer, used);
  OVDRV_Put16(bytes, link->currentId);
  std::memcpy(bytes + 2, link->requestBuffer, padded);
  OVDRV_Put16(bytes + 2 + padded, OVDRV_Crc16(bytes, 2 + padded));
  FrameData(link, OVDRV_DATA_START, bytes, 2 + padded + 2);
}

// Appends an opened payload to the store; the caller has made sure it fits.
void Accumulate(OVDRV_Accumulated_t* acc, const uint8_t* payload, size_t length) {
  OVDRV_Put16(acc->data + acc->total, uint16_t(length));
  std::memcpy(acc->data + acc->total + 2, payload, length);
  acc->total = uint16_t(acc->total + 2 + length);
}

// `frame` holds the ID and at least the 24 bytes of a challenge.
void OnChallenge(OVDRV_Link_t* link, const uint8_t* frame) {
  link->replyFlags |= OVDRV_FLAG_CHALLENGE;
  link->currentId = OVDRV_Get16(frame);
  OVDRV_VersionFromWord(OVDRV_Get32(frame + 2 + 20), link->rx.version);
  OVDRV_OpenChallenge(&link->sec, frame + 2, link->currentId);
}

// Reads the items of one payload until the reading stops.
void DispatchPayload(OVDRV_Link_t* link, const uint8_t* p, size_t length) {
  while (length > 0) {
    int flagBit = -1;
    const size_t consumed = OVDRV_ReadItem(link, p, length, &flagBit);
    if (consumed == 0) break;
    if (flagBit >= 0) link->replyFlags |= 1u << flagBit;
    p += consumed;
    length -= consumed;
  }
}
}  // namespace

void OVDRV_Init(OVDRV_Link_t* link, const OVDRV_KeyTable_t* keys, const uint8_t* firmware, size_t firmwareSize) {
  std::memset(static_cast<void*>(link), 0, sizeof *link);
  OVDRV_SecInit(&link->sec, keys);
  if (firmware) {
    link->fw.fwImage = firmware;
    link->fw.fwImageSize = firmwareSize;
  }
}

uint32_t OVDRV_BuildRequest(OVDRV_Link_t* link, uint32_t mask) {
  if (mask & OVDRV_MASK_ANSWER) {
    BuildAnswerFrame(link);
    return 0;
  }
  OVDRV_RandomStep(&link->sec);
  if (mask == 0) return 0;
  uint32_t left = 0;
  BuildDataFrame(link, mask, &left);
  return left;
}

bool OVDRV_DispatchPending(OVDRV_Link_t* link) {
  OVDRV_Accumulated_t& acc = link->accumulated;
  if (acc.total < 2) return false;
  const size_t length = OVDRV_Get16(acc.data);
  const size_t entry = 2 + length;
  // The item readers never touch the store, so the payload is read in place.
  DispatchPayload(link, acc.data + 2, length);
  std::memmove(acc.data, acc.data + entry, acc.total - entry);
  acc.total = uint16_t(acc.total - entry);
  return true;
}

void OVDRV_Receive(OVDRV_Link_t* link, const uint8_t* bytes, size_t count) {
  OVDRV_RandomStep(&link->sec);
  if (!OVDRV_RingPut(&link->ring, bytes, count)) {
    link->lastError = OVDRV_ERR_RING_FULL;
    return;
  }
  uint8_t frame[OVDRV_MAX_DECODED];
  for (;;) {
    const uint16_t before = link->ring.read;
    const bool wasFull = link->ring.full;
    size_t length = 0;
    const int kind = OVDRV_ScanFrame(&link->ring, frame, &length);
    if (kind == OVDRV_SCAN_NONE) {
      if (link->ring.read == before && link->ring.full == wasFull) break;
      continue;
    }
    if (kind == OVDRV_SCAN_CRC || kind == OVDRV_SCAN_MALFORMED) {
      // The damaged frame is dropped; a complete frame behind it is read now
      // rather than left waiting for characters that may never come.
      link->lastError = int16_t(kind);
      ++link->damagedFrames;
      continue;
    }
    if (kind == OVDRV_SCAN_AUTH) {
      if (length < 2 + OVDRV_AUTH_BODY) {  // too short to hold a challenge
        link->lastError = OVDRV_ERR_MALFORMED;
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
    if (size_t(link->accumulated.total) + 2 + storedLength > OVDRV_ACCUMULATED_MAX) {
      OVDRV_RingRewind(&link->ring, link->ring.frameStart);  // digested after earlier payloads
      break;
    }
    link->currentId = OVDRV_Get16(frame);
    link->linkStatus &= ~OVDRV_LINK_UNSEAL_FAILED;
    const int usable = OVDRV_Unseal(&link->sec, frame + 2, payloadLength);  // at most storedLength
    if (usable < 0) {
      link->linkStatus |= OVDRV_LINK_UNSEAL_FAILED;
      ++link->damagedFrames;
      return;
    }
    Accumulate(&link->accumulated, frame + 2, size_t(usable));
  }
  OVDRV_DispatchPending(link);
}

int OVDRV_AuthState(const OVDRV_Link_t* link) {
  const uint32_t f = link->sec.secFlags;
  if (!(f & OVDRV_SEC_SESSION)) return 3;
  if (f & OVDRV_SEC_BY_DEFAULT) return 1;
  if (f & OVDRV_SEC_BY_FALLBACK) return 2;
  return 0;
}
