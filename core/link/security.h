#pragma once
// Session security of the controller link: the key table, the random words,
// the key trial that opens a controller's challenge, the session key, the
// answer, and the sealing and opening of data-frame payloads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/aes.h"

namespace orvanta {

constexpr size_t kMaxIdKeys = 256;
// The padding character of password keys; the controller pads the same way.
constexpr uint8_t kKeyPad = 0x20;

// Keys the program knows. The program fills only `passwordKey`; the per-ID
// list stays empty but is honoured when filled.
struct KeyTable {
  uint8_t passwordKey[kKeySize];
  uint16_t idKeyCount;
  uint16_t idKeyIds[kMaxIdKeys];
  const uint8_t* idKeys[kMaxIdKeys];
};

// secFlags bits.
enum : uint32_t {
  kSecWordIndex = 0x003,    // index of the random word replaced next
  kSecRefresh = 0x100,       // random refresh on
  kSecSession = 0x200,       // session key established
  kSecTrialFailed = 0x400,  // the last key trial failed
  kSecByDefault = 0x800,    // the last trial succeeded with the default key
  kSecByFallback = 0x1000,  // ... with the fallback key
};

struct SecurityState {
  const KeyTable* keys;
  uint32_t lfsr;  // state of the fallback generator
  uint32_t secFlags;
  uint8_t trialKey[kKeySize];
  uint8_t sessionKey[kKeySize];
  uint8_t fallbackKey[kKeySize];
  uint8_t random[16];  // four random words, big-endian
  uint8_t proof[4];
};

// A challenge carries 24 bytes after the controller ID; so does the answer.
constexpr size_t kAuthBody = 24;

// The key of a password: its first 16 bytes (Windows-1251 text), padded with
// kKeyPad. The empty password gives the default key.
void MakeKey(std::string_view password, uint8_t key[kKeySize]);

// Seeds the generator, sets refresh on, remembers the key table and fills all
// four random words.
void InitSecurity(SecurityState* sec, const KeyTable* keys);

// Replaces one random word while refresh is on.
void RandomStep(SecurityState* sec);

// The random block of a challenge or an answer: 16 random bytes encrypted
// under `key`, then the CRC-32/MPEG-2 of the plain bytes (20 bytes).
void SealRandomBlock(const uint8_t key[kKeySize], const uint8_t random[16], uint8_t out[20]);
// Opens such a block into `plain` (the random bytes and the CRC field);
// false when `key` does not open it.
bool OpenRandomBlock(const uint8_t key[kKeySize], const uint8_t block[20], uint8_t plain[20]);
// The session key both sides derive: `key` encrypted under the first eight
// random bytes of the controller followed by the first eight of the program.
bool DeriveSessionKey(const uint8_t key[kKeySize], const uint8_t controllerRandom[16],
                            const uint8_t programRandom[16], uint8_t session[kKeySize]);

// The key trial. `body` holds the 24 bytes after the challenge's ID.
// Returns whether one of the keys opened the challenge.
bool OpenChallenge(SecurityState* sec, const uint8_t body[kAuthBody], uint16_t controllerId);

// The 24 answer bytes after the ID; turns random refresh on again.
void BuildAnswer(SecurityState* sec, uint8_t out[kAuthBody]);

// Pads `used` item bytes of `payload` (end marker, fill from the random
// words, CRC-32) and encrypts them under the session key. `payload` must have
// room for the padded length. Returns the padded length.
size_t Seal(SecurityState* sec, uint8_t* payload, size_t used);

// Decrypts a received payload in place and checks its CRC-32. Returns the
// usable length (without the CRC), or -1 when the payload does not open.
int Unseal(const SecurityState* sec, uint8_t* payload, size_t length);

// The same with an explicit key and fill bytes (also the controller's side).
size_t SealWithKey(const uint8_t key[kKeySize], const uint8_t fill[16], uint8_t* payload, size_t used);
int UnsealWithKey(const uint8_t key[kKeySize], uint8_t* payload, size_t length);

// The padded length of a payload holding `used` item bytes.
constexpr size_t PaddedLength(size_t used) { return (used + 19) / 16 * 16; }

// One step of the fallback linear-feedback shift register.
uint32_t LfsrStep(uint32_t state);

}  // namespace orvanta
