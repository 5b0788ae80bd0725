#pragma once
// The controller's side of the link security and framing: challenges,
// checking the program's answer, and sealed reply frames. The simulated
// controller is built on these, and the tests use them as the peer.
#include <cstddef>
#include <cstdint>

#include "link/aes.h"
#include "link/security.h"

namespace orvanta {

constexpr size_t kAuthFrame = 28;  // ID, 24 bytes, CRC-16
// Largest reply payload: a received frame decodes to at most 1024 bytes,
// of which ID and CRC-16 take four.
constexpr size_t kMaxReplyPayload = 1008;

// The proof bytes both sides derive from the challenge's plain block S.
void ProofBytes(const uint8_t s[16], uint8_t proof[4]);

// A challenge: the controller's 16 random bytes encrypted under `key`, their
// CRC-32/MPEG-2, the firmware version word, and the CRC-16 over bytes 2-25.
void PeerChallenge(const uint8_t key[kKeySize], const uint8_t random[16], uint16_t id,
                         uint32_t versionWord, uint8_t out[kAuthFrame]);

// Checks the program's answer (the 24 bytes after its ID) to a challenge made
// from `challengeRandom` under `key`, and derives the session key.
bool PeerOpenAnswer(const uint8_t key[kKeySize], const uint8_t challengeRandom[16],
                          const uint8_t body[kAuthBody], uint8_t sessionKey[kKeySize]);

// A reply data frame: ID, the sealed items, CRC-16 over the payload only.
// `out` needs PaddedLength(used) + 4 bytes; returns the frame's length.
size_t PeerDataFrame(const uint8_t sessionKey[kKeySize], const uint8_t fill[16], uint16_t id,
                           const uint8_t* items, size_t used, uint8_t* out);

}  // namespace orvanta
