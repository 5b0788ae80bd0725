/*
 * Builds challenges, checks answers and seals replies without storing anything between calls: the
 * caller keeps the random bytes given to PeerChallenge, passes them to PeerOpenAnswer, and uses
 * the resulting session key for PeerDataFrame.
 */
#include "link/peer.h"

#include <cstring>

#include "link/crc.h"
#include "link/wire_fields.h"

namespace orvanta {

void ProofBytes(const uint8_t s[16], uint8_t proof[4]) {
  proof[0] = uint8_t(s[0] ^ s[15]);
  proof[1] = uint8_t(s[3] ^ s[12]);
  proof[2] = uint8_t(s[5] ^ s[10]);
  proof[3] = uint8_t(s[6] ^ s[9]);
}

void PeerChallenge(const uint8_t key[kKeySize], const uint8_t random[16], uint16_t id,
                         uint32_t versionWord, uint8_t out[kAuthFrame]) {
  Put16(out, id);
  SealRandomBlock(key, random, out + 2);
  Put32(out + 22, versionWord);
  Put16(out + 26, Crc16(out + 2, 24));
}

bool PeerOpenAnswer(const uint8_t key[kKeySize], const uint8_t challengeRandom[16],
                          const uint8_t body[kAuthBody], uint8_t sessionKey[kKeySize]) {
  uint8_t p[20];  // the program's random bytes and their CRC field
  if (!OpenRandomBlock(key, body, p)) return false;
  uint8_t proof[4];
  ProofBytes(challengeRandom, proof);
  // A match shows that the program decrypted the challenge, since its random bytes travel only
  // encrypted.
  if (std::memcmp(proof, body + 20, 4) != 0) return false;
  return DeriveSessionKey(key, challengeRandom, p, sessionKey);
}

size_t PeerDataFrame(const uint8_t sessionKey[kKeySize], const uint8_t fill[16], uint16_t id,
                           const uint8_t* items, size_t used, uint8_t* out) {
  Put16(out, id);
  // The items may overlap their destination, hence memmove.
  if (used != 0 && items != out + 2) std::memmove(out + 2, items, used);
  // Padding leaves room for a CRC-32: 12 used bytes become 16, but 13 become 32, giving frames of
  // 20 and 36 bytes.
  const size_t padded = SealWithKey(sessionKey, fill, out + 2, used);
  Put16(out + 2 + padded, Crc16(out + 2, padded));
  return padded + 4;
}

}  // namespace orvanta
