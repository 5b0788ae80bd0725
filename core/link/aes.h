#pragma once
// AES-128 in electronic code book mode over whole 16-byte blocks, in place.
#include <cstddef>
#include <cstdint>

namespace orvanta {

constexpr size_t kKeySize = 16;
constexpr size_t kAesBlock = 16;

// Encrypts or decrypts the whole blocks of `data` (a trailing partial block is
// left untouched). The key schedule is prepared for this call only and wiped
// afterwards. Returns false only when the cipher library fails.
bool AesEncrypt(const uint8_t key[kKeySize], uint8_t* data, size_t length);
bool AesDecrypt(const uint8_t key[kKeySize], uint8_t* data, size_t length);

}  // namespace orvanta
