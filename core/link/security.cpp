#include "link/security.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "link/crc.h"
#include "link/peer.h"
#include "link/wire_fields.h"
#include "platform/secure_random.h"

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
  uint32_t a = OVDRV_LfsrStep(OVDRV_LfsrStep(*state));
  const uint32_t t = MillisecondOfDay();
  uint32_t c = a;
  for (uint32_t i = 0; i < t % 16 + 1; ++i) c = OVDRV_LfsrStep(c);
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

uint32_t DrawWord(OVDRV_Security_t* sec) {
  thread_local RandomPool pool;
  uint8_t bytes[4];
  if (pool.Take(bytes)) return OVDRV_Get32(bytes);
  return LfsrWord(&sec->lfsr);
}

void PutWord(OVDRV_Security_t* sec) {
  const uint32_t index = sec->secFlags & OVDRV_SEC_WORD_INDEX;
  OVDRV_Put32(sec->random + 4 * index, DrawWord(sec));
  sec->secFlags = (sec->secFlags & ~OVDRV_SEC_WORD_INDEX) | ((index + 1) & OVDRV_SEC_WORD_INDEX);
}

void FailTrial(OVDRV_Security_t* sec) {
  sec->secFlags &= ~OVDRV_SEC_SESSION;
  sec->secFlags |= OVDRV_SEC_TRIAL_FAILED | OVDRV_SEC_REFRESH;
}

// Tries one key on the challenge; on success derives the session key and the
// proof bytes. A wrong key changes nothing.
bool TryKey(OVDRV_Security_t* sec, const uint8_t* key, const uint8_t body[OVDRV_AUTH_BODY]) {
  uint8_t s[20];  // the controller's random bytes S and their CRC field
  bool opened = OVDRV_OpenRandomBlock(key, body, s);
  if (opened) {
    uint8_t session[OVDRV_KEY_SIZE];
    opened = OVDRV_DeriveSessionKey(key, s, sec->random, session);
    if (opened) {
      std::memcpy(sec->trialKey, key, OVDRV_KEY_SIZE);
      std::memcpy(sec->sessionKey, session, OVDRV_KEY_SIZE);
      OVDRV_ProofBytes(s, sec->proof);
      sec->secFlags |= OVDRV_SEC_SESSION;
    }
    orvanta::platform::SecureWipe(session, sizeof session);
  }
  orvanta::platform::SecureWipe(s, sizeof s);
  return opened;
}
}  // namespace

void OVDRV_SealRandomBlock(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t random[16], uint8_t out[20]) {
  std::memcpy(out, random, 16);
  OVDRV_AesEncrypt(key, out, 16);
  OVDRV_Put32(out + 16, OVDRV_Crc32Msb(random, 16));
}

bool OVDRV_OpenRandomBlock(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t block[20], uint8_t plain[20]) {
  std::memcpy(plain, block, 20);
  return OVDRV_AesDecrypt(key, plain, 16) && OVDRV_Crc32Msb(plain, 20) == 0;
}

bool OVDRV_DeriveSessionKey(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t controllerRandom[16],
                            const uint8_t programRandom[16], uint8_t session[OVDRV_KEY_SIZE]) {
  uint8_t intermediate[OVDRV_KEY_SIZE];
  std::memcpy(intermediate, controllerRandom, 8);
  std::memcpy(intermediate + 8, programRandom, 8);
  std::memcpy(session, key, OVDRV_KEY_SIZE);
  const bool derived = OVDRV_AesEncrypt(intermediate, session, OVDRV_KEY_SIZE);
  orvanta::platform::SecureWipe(intermediate, sizeof intermediate);
  return derived;
}

uint32_t OVDRV_LfsrStep(uint32_t state) {
  if (state == 0) state = 0x80000000u;
  const uint32_t top = ((state >> 1) ^ (state >> 4)) & 1u;
  return (state >> 1) | (top << 31);
}

void OVDRV_MakeKey(std::string_view password, uint8_t key[OVDRV_KEY_SIZE]) {
  std::memset(key, OVDRV_KEY_PAD, OVDRV_KEY_SIZE);
  if (!password.empty()) std::memcpy(key, password.data(), std::min(password.size(), OVDRV_KEY_SIZE));
}

void OVDRV_SecInit(OVDRV_Security_t* sec, const OVDRV_KeyTable_t* keys) {
  sec->lfsr = kLfsrSeed;
  sec->secFlags = OVDRV_SEC_REFRESH;
  sec->keys = keys;
  for (int i = 0; i < 4; ++i) PutWord(sec);
}

void OVDRV_RandomStep(OVDRV_Security_t* sec) {
  if (sec->secFlags & OVDRV_SEC_REFRESH) PutWord(sec);
}

bool OVDRV_OpenChallenge(OVDRV_Security_t* sec, const uint8_t body[OVDRV_AUTH_BODY], uint16_t controllerId) {
  // From here until the answer is built the random words stay as they are:
  // eight of their bytes enter the session key and the answer carries them.
  sec->secFlags &= ~(OVDRV_SEC_REFRESH | OVDRV_SEC_BY_DEFAULT | OVDRV_SEC_BY_FALLBACK);

  uint8_t defaultKey[OVDRV_KEY_SIZE];
  OVDRV_MakeKey({}, defaultKey);
  if (TryKey(sec, defaultKey, body)) {
    sec->secFlags |= OVDRV_SEC_BY_DEFAULT;
    return true;
  }

  const OVDRV_KeyTable_t* keys = sec->keys;
  if (keys) {
    const size_t count = std::min<size_t>(keys->idKeyCount, OVDRV_MAX_ID_KEYS);
    for (size_t i = 0; i < count; ++i) {
      if (keys->idKeyIds[i] != controllerId) continue;
      if (keys->idKeys[i] && TryKey(sec, keys->idKeys[i], body)) return true;
      FailTrial(sec);
      return false;
    }
    if (TryKey(sec, keys->passwordKey, body)) return true;
  }

  if (TryKey(sec, sec->fallbackKey, body)) {
    sec->secFlags |= OVDRV_SEC_BY_FALLBACK;
    return true;
  }
  FailTrial(sec);
  return false;
}

void OVDRV_BuildAnswer(OVDRV_Security_t* sec, uint8_t out[OVDRV_AUTH_BODY]) {
  OVDRV_SealRandomBlock(sec->trialKey, sec->random, out);
  std::memcpy(out + 20, sec->proof, 4);
  sec->secFlags |= OVDRV_SEC_REFRESH;
}

size_t OVDRV_SealWithKey(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t fill[16], uint8_t* payload, size_t used) {
  const size_t padded = OVDRV_PaddedLength(used);
  if (padded - used > 4) {
    payload[used] = 0xFF;
    std::memcpy(payload + used + 1, fill, padded - used - 5);
  }
  OVDRV_Put32(payload + padded - 4, OVDRV_Crc32Msb(payload, padded - 4));
  OVDRV_AesEncrypt(key, payload, padded);
  return padded;
}

int OVDRV_UnsealWithKey(const uint8_t key[OVDRV_KEY_SIZE], uint8_t* payload, size_t length) {
  if (length < 4) return -1;
  if (!OVDRV_AesDecrypt(key, payload, length)) return -1;
  if (OVDRV_Crc32Msb(payload, length) != 0) return -1;
  return int(length - 4);
}

size_t OVDRV_Seal(OVDRV_Security_t* sec, uint8_t* payload, size_t used) {
  return OVDRV_SealWithKey(sec->sessionKey, sec->random, payload, used);
}

int OVDRV_Unseal(const OVDRV_Security_t* sec, uint8_t* payload, size_t length) {
  return OVDRV_UnsealWithKey(sec->sessionKey, payload, length);
}
