#include "firmware/md5.h"
#include "link/wire_fields.h"

#include <gtest/gtest.h>
// The reference: OpenSSL's digest and its low-level context, whose A..D are
// the running state.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace orvanta;

namespace {

std::string Hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", p[i]);
    s += b;
  }
  return s;
}

std::string Digest(const std::string& text) {
  uint8_t out[kMd5Size];
  Md5Digest(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out);
  return Hex(out, sizeof out);
}

TEST(Md5, Rfc1321TestSuite) {
  const struct {
    const char* text;
    const char* digest;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : suite) EXPECT_EQ(Digest(c.text), c.digest) << c.text;
}

// The digest of M is the chaining value after M with its standard padding, so
// the running state over the hand-padded message must equal the digest.
TEST(Md5, RunningStateOverPaddedMessageEqualsDigest) {
  for (size_t length : {0u, 1u, 55u, 56u, 63u, 64u, 119u, 128u, 183u, 1000u, 4096u}) {
    std::vector<uint8_t> message(length);
    for (size_t i = 0; i < length; ++i) message[i] = uint8_t(i * 31 + 7);

    std::vector<uint8_t> padded = message;
    padded.push_back(0x80);
    while (padded.size() % 64 != 56) padded.push_back(0);
    const uint64_t bits = uint64_t(length) * 8;
    for (int i = 0; i < 8; ++i) padded.push_back(uint8_t(bits >> (8 * i)));

    uint8_t digest[kMd5Size], running[kMd5Size];
    Md5Digest(message.data(), message.size(), digest);
    ASSERT_TRUE(Md5Running(padded.data(), padded.size(), running));
    EXPECT_EQ(Hex(running, 16), Hex(digest, 16)) << length;
  }
}

TEST(Md5, RunningStateEdges) {
  uint8_t out[kMd5Size];
  // No blocks: the initial chaining value, little-endian.
  ASSERT_TRUE(Md5Running(nullptr, 0, out));
  EXPECT_EQ(Hex(out, 16), "0123456789abcdeffedcba9876543210");

  std::vector<uint8_t> data(130, 0x5A);
  std::fill(std::begin(out), std::end(out), 0xEE);
  for (size_t bad : {1u, 63u, 65u, 129u}) {
    EXPECT_FALSE(Md5Running(data.data(), bad, out)) << bad;
  }
  for (uint8_t b : out) EXPECT_EQ(b, 0xEE);  // untouched on refusal

  // A running state over two blocks differs from that over the first only.
  uint8_t one[kMd5Size], two[kMd5Size];
  ASSERT_TRUE(Md5Running(data.data(), 64, one));
  ASSERT_TRUE(Md5Running(data.data(), 128, two));
  EXPECT_NE(Hex(one, 16), Hex(two, 16));
}

// Every length around the block and padding boundaries, and a large image,
// against OpenSSL: the digest, and the running state after whole blocks.
TEST(Md5, MatchesOpenSslDigestAndRunningState) {
  std::vector<uint8_t> data(131072);
  uint32_t x = 0x12345678u;
  for (uint8_t& b : data) {
    x = x * 1103515245u + 12345u;
    b = uint8_t(x >> 24);
  }
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (size_t n : {1000u, 4095u, 4096u, 4097u, 65536u, 131071u, 131072u}) lengths.push_back(n);
  for (size_t length : lengths) {
    uint8_t ours[kMd5Size], theirs[kMd5Size];
    Md5Digest(data.data(), length, ours);
    MD5(data.data(), length, theirs);
    ASSERT_EQ(Hex(ours, 16), Hex(theirs, 16)) << length;

    const size_t whole = length - length % kMd5BlockSize;
    MD5_CTX ctx;
    MD5_Init(&ctx);
    MD5_Update(&ctx, data.data(), whole);
    uint8_t state[kMd5Size];
    PutLe32(state, ctx.A);
    PutLe32(state + 4, ctx.B);
    PutLe32(state + 8, ctx.C);
    PutLe32(state + 12, ctx.D);
    ASSERT_TRUE(Md5Running(data.data(), whole, ours));
    ASSERT_EQ(Hex(ours, 16), Hex(state, 16)) << whole;
  }
}

}  // namespace
