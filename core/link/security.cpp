#include "link/security.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "link/crc.h"
#include "link/peer.h"
#include "link/wire_fields.h"
#include "platform/secure_random.h"

namespace orvanta {

namespace {
// Seed of the fallback generator; any value serves.
constexpr uint32_t kLfsrSeed = 0x5A17C3E9u;

uint32_t MillisecondOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  return uint32_t(ms % 86400000);
}

// The program's original word source: the shift register stirred with the
// time of day. Used only when the system's secure generator fails.
uint32_t LfsrWord(uint32_t* state) {
  uint32_t a = LfsrStep(LfsrStep(*state));
  const uint32_t t = MillisecondOfDay();
  uint32_t c = a;
  for (uint32_t i = 0; i < t % 16 + 1; ++i) c = LfsrStep(c);
  *state = c;
  return c ^ t ^ a;
}

// Words from the system's secure generator, drawn in batches: one call per
// word would cost more than the rest of a receive.
struct RandomPool {
  uint8_t bytes[256];
  size_t next = sizeof bytes;

  bool Take(uint8_t out[4]) {
    if (next == sizeof bytes) {
      if (!orvanta::platform::SecureRandomBytes(bytes, sizeof bytes)) return false;
      next = 0;
    }
    std::memcpy(out, bytes + next, 4);
    orvanta::platform::SecureWipe(bytes + next, 4);  // each word is handed out once
    next += 4;
    return true;
  }
};

uint32_t DrawWord(SecurityState* sec) {
  thread_local RandomPool pool;
  uint8_t bytes[4];
  if (pool.Take(bytes)) return Get32(bytes);
  return LfsrWord(&sec->lfsr);
}

void PutWord(SecurityState* sec) {
  const uint32_t index = sec->secFlags & kSecWordIndex;
  Put32(sec->random + 4 * index, DrawWord(sec));
  sec->secFlags = (sec->secFlags & ~kSecWordIndex) | ((index + 1) & kSecWordIndex);
}

void FailTrial(SecurityState* sec) {
  sec->secFlags &= ~kSecSession;
  sec->secFlags |= kSecTrialFailed | kSecRefresh;
}

// Tries one key on the challenge; on success derives the session key and the
// proof bytes. A wrong key changes nothing.
bool TryKey(SecurityState* sec, const uint8_t* key, const uint8_t body[kAuthBody]) {
  uint8_t s[20];  // the controller's random bytes S and their CRC field
  bool opened = OpenRandomBlock(key, body, s);
  if (opened) {
    uint8_t session[kKeySize];
    opened = DeriveSessionKey(key, s, sec->random, session);
    if (opened) {
      std::memcpy(sec->trialKey, key, kKeySize);
      std::memcpy(sec->sessionKey, session, kKeySize);
      ProofBytes(s, sec->proof);
      sec->secFlags |= kSecSession;
    }
    orvanta::platform::SecureWipe(session, sizeof session);
  }
  orvanta::platform::SecureWipe(s, sizeof s);
  return opened;
}
}  // namespace

void SealRandomBlock(const uint8_t key[kKeySize], const uint8_t random[16], uint8_t out[20]) {
  std::memcpy(out, random, 16);
  AesEncrypt(key, out, 16);
  Put32(out + 16, Crc32Msb(random, 16));
}

bool OpenRandomBlock(const uint8_t key[kKeySize], const uint8_t block[20], uint8_t plain[20]) {
  std::memcpy(plain, block, 20);
  return AesDecrypt(key, plain, 16) && Crc32Msb(plain, 20) == 0;
}

bool DeriveSessionKey(const uint8_t key[kKeySize], const uint8_t controllerRandom[16],
                            const uint8_t programRandom[16], uint8_t session[kKeySize]) {
  uint8_t intermediate[kKeySize];
  std::memcpy(intermediate, controllerRandom, 8);
  std::memcpy(intermediate + 8, programRandom, 8);
  std::memcpy(session, key, kKeySize);
  const bool derived = AesEncrypt(intermediate, session, kKeySize);
  orvanta::platform::SecureWipe(intermediate, sizeof intermediate);
  return derived;
}

uint32_t LfsrStep(uint32_t state) {
  if (state == 0) state = 0x80000000u;
  const uint32_t top = ((state >> 1) ^ (state >> 4)) & 1u;
  return (state >> 1) | (top << 31);
}

void MakeKey(std::string_view password, uint8_t key[kKeySize]) {
  std::memset(key, kKeyPad, kKeySize);
  if (!password.empty()) std::memcpy(key, password.data(), std::min(password.size(), kKeySize));
}

void InitSecurity(SecurityState* sec, const KeyTable* keys) {
  sec->lfsr = kLfsrSeed;
  sec->secFlags = kSecRefresh;
  sec->keys = keys;
  for (int i = 0; i < 4; ++i) PutWord(sec);
}

void RandomStep(SecurityState* sec) {
  if (sec->secFlags & kSecRefresh) PutWord(sec);
}

bool OpenChallenge(SecurityState* sec, const uint8_t body[kAuthBody], uint16_t controllerId) {
  // From here until the answer is built the random words stay as they are:
  // eight of their bytes enter the session key and the answer carries them.
  sec->secFlags &= ~(kSecRefresh | kSecByDefault | kSecByFallback);

  uint8_t defaultKey[kKeySize];
  MakeKey({}, defaultKey);
  if (TryKey(sec, defaultKey, body)) {
    sec->secFlags |= kSecByDefault;
    return true;
  }

  const KeyTable* keys = sec->keys;
  if (keys) {
    const size_t count = std::min<size_t>(keys->idKeyCount, kMaxIdKeys);
    for (size_t i = 0; i < count; ++i) {
      if (keys->idKeyIds[i] != controllerId) continue;
      if (keys->idKeys[i] && TryKey(sec, keys->idKeys[i], body)) return true;
      FailTrial(sec);
      return false;
    }
    if (TryKey(sec, keys->passwordKey, body)) return true;
  }

  if (TryKey(sec, sec->fallbackKey, body)) {
    sec->secFlags |= kSecByFallback;
    return true;
  }
  FailTrial(sec);
  return false;
}

void BuildAnswer(SecurityState* sec, uint8_t out[kAuthBody]) {
  SealRandomBlock(sec->trialKey, sec->random, out);
  std::memcpy(out + 20, sec->proof, 4);
  sec->secFlags |= kSecRefresh;
}

size_t SealWithKey(const uint8_t key[kKeySize], const uint8_t fill[16], uint8_t* payload, size_t used) {
  const size_t padded = PaddedLength(used);
  if (padded - used > 4) {
    payload[used] = 0xFF;
    std::memcpy(payload + used + 1, fill, padded - used - 5);
  }
  Put32(payload + padded - 4, Crc32Msb(payload, padded - 4));
  AesEncrypt(key, payload, padded);
  return padded;
}

int UnsealWithKey(const uint8_t key[kKeySize], uint8_t* payload, size_t length) {
  if (length < 4) return -1;
  if (!AesDecrypt(key, payload, length)) return -1;
  if (Crc32Msb(payload, length) != 0) return -1;
  return int(length - 4);
}

size_t Seal(SecurityState* sec, uint8_t* payload, size_t used) {
  return SealWithKey(sec->sessionKey, sec->random, payload, used);
}

int Unseal(const SecurityState* sec, uint8_t* payload, size_t length) {
  return UnsealWithKey(sec->sessionKey, payload, length);
}

}  // namespace orvanta
