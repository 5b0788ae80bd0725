#pragma once
// MD5 (RFC 1321) over a byte range, in the two forms the firmware transfer
// needs: the full digest, and the running state (the chaining values A, B, C,
// D after whole 64-byte blocks, without the final padding) that the
// controller reports while it receives an image.
#include <cstddef>
#include <cstdint>

constexpr size_t OVDRV_MD5_SIZE = 16;
constexpr size_t OVDRV_MD5_BLOCK_SIZE = 64;

void OVDRV_Md5Digest(const uint8_t* data, size_t length, uint8_t out[OVDRV_MD5_SIZE]);

// A, B, C, D little-endian, like a digest. False (and `out` untouched) when
// `length` is not a whole number of 64-byte blocks.
bool OVDRV_Md5Running(const uint8_t* data, size_t length, uint8_t out[OVDRV_MD5_SIZE]);
