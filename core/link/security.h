#pragma once
// Session security of the controller link: the key table, the random words,
// the key trial that opens a controller's challenge, the session key, the
// answer, and the sealing and opening of data-frame payloads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/aes.h"

constexpr size_t OVDRV_MAX_ID_KEYS = 256;
// The padding character of password keys; the controller pads the same way.
constexpr uint8_t OVDRV_KEY_PAD = 0x20;

// Keys the program knows. The program fills only `passwordKey`; the per-ID
// list stays empty but is honoured when filled.
struct OVDRV_KeyTable_t {
  uint8_t passwordKey[OVDRV_KEY_SIZE];
  uint16_t idKeyCount;
  uint16_t idKeyIds[OVDRV_MAX_ID_KEYS];
  const uint8_t* idKeys[OVDRV_MAX_ID_KEYS];
};

// secFlags bits.
enum : uint32_t {
  OVDRV_SEC_WORD_INDEX = 0x003,    // index of the random word replaced next
  OVDRV_SEC_REFRESH = 0x100,       // random refresh on
  OVDRV_SEC_SESSION = 0x200,       // session key established
  OVDRV_SEC_TRIAL_FAILED = 0x400,  // the last key trial failed
  OVDRV_SEC_BY_DEFAULT = 0x800,    // the last trial succeeded with the default key
  OVDRV_SEC_BY_FALLBACK = 0x1000,  // ... with the fallback key
};

struct OVDRV_Security_t {
  const OVDRV_KeyTable_t* keys;
  uint32_t lfsr;  // state of the fallback generator
  uint32_t secFlags;
  uint8_t trialKey[OVDRV_KEY_SIZE];
  uint8_t sessionKey[OVDRV_KEY_SIZE];
  uint8_t fallbackKey[OVDRV_KEY_SIZE];
  uint8_t random[16];  // four random words, big-endian
  uint8_t proof[4];
};

// A challenge carries 24 bytes after the controller ID; so does the answer.
constexpr size_t OVDRV_AUTH_BODY = 24;

// The key of a password: its first 16 bytes (Windows-1251 text), padded with
// OVDRV_KEY_PAD. The empty password gives the default key.
void OVDRV_MakeKey(std::string_view password, uint8_t key[OVDRV_KEY_SIZE]);

// Seeds the generator, sets refresh on, remembers the key table and fills all
// four random words.
void OVDRV_SecInit(OVDRV_Security_t* sec, const OVDRV_KeyTable_t* keys);

// Replaces one random word while refresh is on.
void OVDRV_RandomStep(OVDRV_Security_t* sec);

// The random block of a challenge or an answer: 16 random bytes encrypted
// under `key`, then the CRC-32/MPEG-2 of the plain bytes (20 bytes).
void OVDRV_SealRandomBlock(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t random[16], uint8_t out[20]);
// Opens such a block into `plain` (the random bytes and the CRC field);
// false when `key` does not open it.
bool OVDRV_OpenRandomBlock(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t block[20], uint8_t plain[20]);
// The session key both sides derive: `key` encrypted under the first eight
// random bytes of the controller followed by the first eight of the program.
bool OVDRV_DeriveSessionKey(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t controllerRandom[16],
                            const uint8_t programRandom[16], uint8_t session[OVDRV_KEY_SIZE]);

// The key trial. `body` holds the 24 bytes after the challenge's ID.
// Returns whether one of the keys opened the challenge.
bool OVDRV_OpenChallenge(OVDRV_Security_t* sec, const uint8_t body[OVDRV_AUTH_BODY], uint16_t controllerId);

// The 24 answer bytes after the ID; turns random refresh on again.
void OVDRV_BuildAnswer(OVDRV_Security_t* sec, uint8_t out[OVDRV_AUTH_BODY]);

// Pads `used` item bytes of `payload` (end marker, fill from the random
// words, CRC-32) and encrypts them under the session key. `payload` must have
// room for the padded length. Returns the padded length.
size_t OVDRV_Seal(OVDRV_Security_t* sec, uint8_t* payload, size_t used);

// Decrypts a received payload in place and checks its CRC-32. Returns the
// usable length (without the CRC), or -1 when the payload does not open.
int OVDRV_Unseal(const OVDRV_Security_t* sec, uint8_t* payload, size_t length);

// The same with an explicit key and fill bytes (also the controller's side).
size_t OVDRV_SealWithKey(const uint8_t key[OVDRV_KEY_SIZE], const uint8_t fill[16], uint8_t* payload, size_t used);
int OVDRV_UnsealWithKey(const uint8_t key[OVDRV_KEY_SIZE], uint8_t* payload, size_t length);

// The padded length of a payload holding `used` item bytes.
constexpr size_t OVDRV_PaddedLength(size_t used) { return (used + 19) / 16 * 16; }

// One step of the fallback linear-feedback shift register.
uint32_t OVDRV_LfsrStep(uint32_t state);
