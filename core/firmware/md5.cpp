// MD5 as RFC 1321 describes it, written out here because the running state
// (the chaining values A..D between blocks) is part of the firmware transfer
// and not every platform's crypto library exposes it.
#include "firmware/md5.h"

#include <cstring>

#include "link/wire_fields.h"

namespace orvanta {

namespace {

// A new state holds the initial values fixed by the RFC, ready for the first block.
struct Md5State {
  uint32_t a = 0x67452301u, b = 0xefcdab89u, c = 0x98badcfeu, d = 0x10325476u;
};

// Per-round shift amounts and the sine table T[i] = floor(2^32 * |sin(i + 1)|).
constexpr uint8_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must be 1 to 31, since a shift by 32 is undefined; kShift stays within 4 to 23.
constexpr uint32_t RotateLeft(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

// Folds one 64-byte block into the state. The rounds run on copies because the values from before
// the block are added back at the end.
void ProcessBlock(Md5State& s, const uint8_t block[kMd5BlockSize]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = GetLe32(block + 4 * i);
  uint32_t a = s.a, b = s.b, c = s.c, d = s.d;
  for (unsigned i = 0; i < 64; ++i) {
    uint32_t f;
    unsigned word;
    // Each group of 16 steps has its own mixing function and uses every word once in its own
    // order: steps 16 to 19 take words 1, 6, 11 and 0.
    switch (i / 16) {
      case 0: f = (b & c) | (~b & d), word = i; break;
      case 1: f = (d & b) | (~d & c), word = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d, word = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d), word = (7 * i) % 16; break;
    }
    const uint32_t rotated = RotateLeft(a + f + kSine[i] + x[word], kShift[i]);
    // The four values change places at each step. The order matters: c must take the old b before
    // b is overwritten.
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  s.a += a;
  s.b += b;
  s.c += c;
  s.d += d;
}

void ProcessBlocks(Md5State& s, const uint8_t* data, size_t blocks) {
  for (size_t i = 0; i < blocks; ++i) ProcessBlock(s, data + i * kMd5BlockSize);
}

void PutState(const Md5State& s, uint8_t out[kMd5Size]) {
  PutLe32(out, s.a);
  PutLe32(out + 4, s.b);
  PutLe32(out + 8, s.c);
  PutLe32(out + 12, s.d);
}

}  // namespace

void Md5Digest(const uint8_t* data, size_t length, uint8_t out[kMd5Size]) {
  // Null input is hashed as empty: no whole block is read and the copy of the rest is skipped.
  if (data == nullptr) length = 0;
  Md5State s;
  const size_t whole = length / kMd5BlockSize;
  ProcessBlocks(s, data, whole);
  // The tail, the 0x80 byte, zeros up to 56 bytes mod 64, the bit length.
  uint8_t tail[2 * kMd5BlockSize] = {};
  const size_t rest = length - whole * kMd5BlockSize;
  if (rest) std::memcpy(tail, data + whole * kMd5BlockSize, rest);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes need 9 bytes after the rest. A rest of 55 just fits in
  // one block; 56 needs a second.
  const size_t tailSize = rest < 56 ? kMd5BlockSize : 2 * kMd5BlockSize;
  const uint64_t bits = uint64_t(length) * 8;
  // The length is stored in bits, lowest byte first: 3 input bytes give 24, so 0x18 and seven
  // zeros.
  for (int i = 0; i < 8; ++i) tail[tailSize - 8 + i] = uint8_t(bits >> (8 * i));
  ProcessBlocks(s, tail, tailSize / kMd5BlockSize);
  PutState(s, out);
}

// A length of 0 is accepted, even with null data, and yields the initial values. Firmware blocks
// of 128 bytes always meet the length condition.
bool Md5Running(const uint8_t* data, size_t length, uint8_t out[kMd5Size]) {
  if (length % kMd5BlockSize != 0 || (data == nullptr && length != 0)) return false;
  Md5State s;
  ProcessBlocks(s, data, length / kMd5BlockSize);
  PutState(s, out);
  return true;
}

}  // namespace orvanta
