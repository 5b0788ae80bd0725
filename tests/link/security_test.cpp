#include "link/security.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "link/crc.h"
#include "link/peer.h"

using namespace orvanta;

namespace {
using Key = std::array<uint8_t, 16>;

Key KeyOf(const std::string& password) {
  Key k{};
  MakeKey(password, k.data());
  return k;
}

// Both calls work in place on the same 16 bytes. After decryption one byte is enough to tell the
// two states apart: block[1] is 0x11 in the plain text and 0xc4 in the cipher text.
TEST(Aes, Fips197Example) {
  const uint8_t key[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  uint8_t block[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                       0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  const uint8_t expected[16] = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
  ASSERT_TRUE(AesEncrypt(key, block, 16));
  EXPECT_EQ(0, std::memcmp(block, expected, 16));
  ASSERT_TRUE(AesDecrypt(key, block, 16));
  EXPECT_EQ(block[1], 0x11);
}

TEST(PasswordKey, PadsWithSpacesAndKeepsSixteenCharacters) {
  Key spaces;
  spaces.fill(0x20);
  EXPECT_EQ(KeyOf(""), spaces);
  EXPECT_EQ(KeyOf("1234"), (Key{'1', '2', '3', '4', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
  // The first password has 19 characters; the last three, XYZ, fall outside the 16-byte key, so
  // both passwords give the same key.
  EXPECT_EQ(KeyOf("0123456789abcdefXYZ"), KeyOf("0123456789abcdef"));
}

// The program's side of the handshake against the controller's side.
class KeyTrial : public testing::Test {
 protected:
  KeyTable keys{};
  SecurityState sec{};
  uint8_t controllerRandom[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 22, 33, 44, 55, 66};
  uint8_t challenge[kAuthFrame];

  // InitSecurity is given the address of the fixture's key table, and the test for per-controller
  // keys edits that table afterwards and expects the edit to count. The table therefore has to
  // live as long as sec.
  void SetUp() override {
    const Key pw = KeyOf("secret");
    std::memcpy(keys.passwordKey, pw.data(), 16);
    InitSecurity(&sec, &keys);
  }

  // Plays one challenge from a controller that holds the given key, and returns whether the
  // program could open it. The body starts after two bytes, and the ID is handed over separately
  // because it selects which keys are tried.
  bool Challenge(const Key& controllerKey, uint16_t id = 4) {
    PeerChallenge(controllerKey.data(), controllerRandom, id, 0x01020304, challenge);
    return OpenChallenge(&sec, challenge + 2, id);
  }

  // Tells which key opened the last challenge. Zero means that neither the default nor the
  // fallback key was needed, so the password key or a per-controller key fitted.
  uint32_t How() const { return sec.secFlags & (kSecByDefault | kSecByFallback); }
};

// The three challenges share one state, so each expected value also requires that the mark of the
// previous way has been cleared.
TEST_F(KeyTrial, OpensWithDefaultPasswordAndFallbackKeysInTurn) {
  ASSERT_TRUE(Challenge(KeyOf("")));
  EXPECT_EQ(How(), kSecByDefault);
  ASSERT_TRUE(Challenge(KeyOf("secret")));
  EXPECT_EQ(How(), 0u);
  EXPECT_EQ(0, std::memcmp(sec.trialKey, KeyOf("secret").data(), 16));
  std::memcpy(sec.fallbackKey, KeyOf("new").data(), 16);
  ASSERT_TRUE(Challenge(KeyOf("new")));
  EXPECT_EQ(How(), kSecByFallback);
  EXPECT_TRUE(sec.secFlags & kSecSession);
}

TEST_F(KeyTrial, UnknownKeyFailsAndKeepsTheOldSession) {
  ASSERT_TRUE(Challenge(KeyOf("secret")));
  uint8_t session[16];
  // The copy is taken before BuildAnswer, so the comparison below covers both the answer and the
  // failed challenge: neither may change the session key. The session flag does go away, although
  // the key bytes stay.
  std::memcpy(session, sec.sessionKey, 16);
  BuildAnswer(&sec, challenge);
  EXPECT_FALSE(Challenge(KeyOf("other")));
  EXPECT_FALSE(sec.secFlags & kSecSession);
  EXPECT_TRUE(sec.secFlags & kSecTrialFailed);
  EXPECT_TRUE(sec.secFlags & kSecRefresh);
  EXPECT_EQ(0, std::memcmp(sec.sessionKey, session, 16));
  EXPECT_EQ(0, std::memcmp(sec.trialKey, KeyOf("secret").data(), 16));
}

TEST_F(KeyTrial, PerControllerKeyIsTheOnlyOneTriedForItsId) {
  const Key idKey = KeyOf("per-id");
  keys.idKeyCount = 1;
  keys.idKeyIds[0] = 77;
  // The table entry is a pointer into idKey, which must stay alive until the last challenge of
  // this test.
  keys.idKeys[0] = idKey.data();
  EXPECT_TRUE(Challenge(idKey, 77));
  EXPECT_FALSE(Challenge(KeyOf("secret"), 77));  // the password key is not tried for ID 77
  // ID 78 has no entry in the table, so the password key is tried again.
  EXPECT_TRUE(Challenge(KeyOf("secret"), 78));
}

TEST_F(KeyTrial, AnswerGivesBothSidesTheSameSessionKey) {
  ASSERT_TRUE(Challenge(KeyOf("secret")));
  uint8_t answer[kAuthBody];
  BuildAnswer(&sec, answer);
  uint8_t controllerSession[16];
  ASSERT_TRUE(PeerOpenAnswer(KeyOf("secret").data(), controllerRandom, answer, controllerSession));
  EXPECT_EQ(0, std::memcmp(controllerSession, sec.sessionKey, 16));

  answer[21] ^= 1;  // a wrong proof byte
  EXPECT_FALSE(PeerOpenAnswer(KeyOf("secret").data(), controllerRandom, answer, controllerSession));
}

TEST_F(KeyTrial, RandomWordsStayFrozenUntilTheAnswer) {
  ASSERT_TRUE(Challenge(KeyOf("")));
  uint8_t frozen[16];
  std::memcpy(frozen, sec.random, 16);
  // The 16 bytes are four 32-bit words, so eight steps would be enough to replace each of them
  // twice if the freeze did not hold. Opening the challenge starts the freeze and BuildAnswer ends
  // it.
  for (int i = 0; i < 8; ++i) RandomStep(&sec);
  EXPECT_EQ(0, std::memcmp(frozen, sec.random, 16));
  uint8_t answer[kAuthBody];
  BuildAnswer(&sec, answer);
  RandomStep(&sec);
  EXPECT_NE(0, std::memcmp(frozen, sec.random, 16));
}

TEST(Lfsr, ShiftsInTheXorOfBitsOneAndFour) {
  EXPECT_EQ(LfsrStep(0), 0x40000000u);  // 0 is first set to 0x80000000
  // Only bit 1 is set, so the XOR is 1: 0x2 shifted right gives 0x1, and the new top bit makes it
  // 0x80000001.
  EXPECT_EQ(LfsrStep(0x2), 0x80000001u);
  EXPECT_EQ(LfsrStep(0x12), 0x00000009u);  // bits 1 and 4 both set: new top bit 0
}

struct SealCase {
  size_t used;
  size_t padded;
  bool endMarker;
};
void PrintTo(const SealCase& c, std::ostream* os) { *os << c.used << " bytes"; }

class Sealing : public testing::TestWithParam<SealCase> {};

TEST_P(Sealing, PadsEncryptsAndOpensAgain) {
  KeyTable keys{};
  SecurityState sec{};
  InitSecurity(&sec, &keys);
  for (int i = 0; i < 16; ++i) sec.sessionKey[i] = uint8_t(i * 3);
  std::vector<uint8_t> payload(1008, 0);
  for (size_t i = 0; i < GetParam().used; ++i) payload[i] = uint8_t(i);
  const size_t padded = Seal(&sec, payload.data(), GetParam().used);
  EXPECT_EQ(padded, GetParam().padded);
  ASSERT_EQ(Unseal(&sec, payload.data(), padded), int(padded - 4));
  // The pattern repeats after 256 bytes, as the cast keeps the low eight bits on both sides.
  for (size_t i = 0; i < GetParam().used; ++i) ASSERT_EQ(payload[i], uint8_t(i));
  if (GetParam().endMarker) {
    EXPECT_EQ(payload[GetParam().used], 0xFF);
    // After the items come one marker byte and then the fill, with four more bytes at the end of
    // the sealed length, hence the 5. For 13 used bytes that is 32 - 13 - 5 = 14 bytes of fill,
    // the largest count possible, so the comparison stays inside the 16 random bytes.
    EXPECT_EQ(0, std::memcmp(payload.data() + GetParam().used + 1, sec.random, padded - GetParam().used - 5));
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, Sealing,
                         testing::Values(SealCase{0, 16, true}, SealCase{11, 16, true}, SealCase{12, 16, false},
                                         SealCase{13, 32, true}, SealCase{988, 992, false},
                                         SealCase{987, 992, false}, SealCase{983, 992, true}),
                         [](const auto& info) { return "Used" + std::to_string(info.param.used); });

TEST(Unsealing, RefusesWrongKeyAndShortPayload) {
  KeyTable keys{};
  SecurityState sec{};
  InitSecurity(&sec, &keys);
  uint8_t payload[32] = {0x84};
  const size_t padded = Seal(&sec, payload, 1);
  sec.sessionKey[0] ^= 1;
  EXPECT_EQ(Unseal(&sec, payload, padded), -1);
  // Three bytes can't even hold the four that sealing adds, so the length alone is reason to
  // refuse.
  EXPECT_EQ(Unseal(&sec, payload, 3), -1);
}

TEST(Fill, ConsecutiveBuildsUseFreshRandomWords) {
  KeyTable keys{};
  SecurityState sec{};
  InitSecurity(&sec, &keys);
  uint8_t before[16];
  std::memcpy(before, sec.random, 16);
  RandomStep(&sec);
  EXPECT_NE(0, std::memcmp(before, sec.random, 16));
  EXPECT_EQ(0, std::memcmp(before + 4, sec.random + 4, 12));  // one word replaced per step
}
}  // namespace
