#pragma once
// MD5 (RFC 1321) over a byte range, in the two forms the firmware transfer
// needs: the full digest, and the running state (the chaining values A, B, C,
// D after whole 64-byte blocks, without the final padding) that the
// controller reports while it receives an image.
#include <cstddef>
#include <cstdint>

namespace orvanta {

constexpr size_t kMd5Size = 16;
constexpr size_t kMd5BlockSize = 64;

void Md5Digest(const uint8_t* data, size_t length, uint8_t out[kMd5Size]);

// A, B, C, D little-endian, like a digest. False (and `out` untouched) when
// `length` is not a whole number of 64-byte blocks.
bool Md5Running(const uint8_t* data, size_t length, uint8_t out[kMd5Size]);

}  // namespace orvanta
