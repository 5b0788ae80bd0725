/*
 * Checks the text framing of the link: bytes travel as pairs of upper-case hex digits between a
 * start character and a terminator, and are collected in a ring of 4096 characters. RingPut stores
 * what a read brought and ScanFrame takes a frame out of it, so an incomplete frame stays in the
 * ring until a later scan. The start character decides the form: '!' for data, '?' for
 * authorization, and '[' for short frames, which carry a one-byte sum instead of the CRC-16.
 */
#include "common/case_name.h"
#include "link/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/crc.h"
#include "link/wire_fields.h"

using namespace orvanta;

namespace {
using Bytes = std::vector<uint8_t>;

std::string Hex(const Bytes& b) {
  std::string s(b.size() * 2, '\0');
  HexEncode(s.data(), b.data(), b.size());
  return s;
}

// A controller data frame: ID, payload, CRC-16 over the payload only.
Bytes ControllerFrame(uint16_t id, Bytes payload) {
  Bytes f{uint8_t(id >> 8), uint8_t(id)};
  f.insert(f.end(), payload.begin(), payload.end());
  const uint16_t crc = Crc16(f.data() + 2, f.size() - 2);
  f.push_back(uint8_t(crc >> 8));
  f.push_back(uint8_t(crc));
  return f;
}

// The values run 1, 8, 15 and so on, so neighbouring bytes differ and a shifted or swapped byte
// shows up in a comparison.
Bytes Payload(size_t n) {
  Bytes p(n);
  for (size_t i = 0; i < n; ++i) p[i] = uint8_t(i * 7 + 1);
  return p;
}

class Scanner : public testing::Test {
 protected:
  // The ring lives through the whole test, so several calls of Put build up one text between
  // scans.
  ReceiveRing ring{};
  uint8_t out[kMaxDecoded];
  size_t outLength = 0;

  bool Put(const std::string& text) {
    return RingPut(&ring, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  int Scan() { return ScanFrame(&ring, out, &outLength); }
};

TEST(Hex, EncodesUpperCasePairs) {
  EXPECT_EQ(Hex({0x00, 0x9F, 0xA0, 0xFF}), "009FA0FF");
}

// The 20 bytes (ID, 16 bytes of payload, CRC) give 40 digits; the start character and the two
// line-end characters make 43.
TEST(FormatFrame, EmptyRequestIsFortyThreeCharacters) {
  FrameText frame{};
  const Bytes bytes(2 + 16 + 2, 0xAB);
  FormatFrame(&frame, '!', bytes.data(), bytes.size());
  EXPECT_EQ(frame.length, 43);
  EXPECT_EQ(frame.text[0], '!');
  EXPECT_EQ(frame.text[41], '\n');
  EXPECT_EQ(frame.text[42], '\r');
}

TEST_F(Scanner, DecodesControllerDataFrame) {
  const Bytes frame = ControllerFrame(0x1234, Payload(32));
  ASSERT_TRUE(Put("!" + Hex(frame) + "\n\r"));
  ASSERT_EQ(Scan(), kScanData);
  EXPECT_EQ(outLength, frame.size() - 2);
  EXPECT_EQ(Bytes(out, out + outLength), Bytes(frame.begin(), frame.end() - 2));
  // The trailing CR is skipped as noise; nothing else is there.
  EXPECT_EQ(Scan(), kScanNone);
  EXPECT_EQ(RingCount(&ring), 0u);
}

// The direction decides what the CRC covers: the same text fails as a controller frame and passes
// as one from the program.
TEST_F(Scanner, RejectsCrcOverIdAndPayload) {
  Bytes frame{0x12, 0x34};
  const Bytes payload = Payload(32);
  frame.insert(frame.end(), payload.begin(), payload.end());
  const uint16_t crc = Crc16(frame.data(), frame.size());
  frame.push_back(uint8_t(crc >> 8));
  frame.push_back(uint8_t(crc));
  ASSERT_TRUE(Put("!" + Hex(frame) + "\n"));
  EXPECT_EQ(Scan(), kScanCrc);

  // The simulated controller reads the program's frames with the ID inside the CRC.
  ASSERT_TRUE(Put("!" + Hex(frame) + "\n"));
  EXPECT_EQ(ScanFrameFrom(&ring, kFromProgram, out, &outLength), kScanData);
}

TEST_F(Scanner, FrameSplitOverReadsDecodesOnceTerminated) {
  // The text has 42 characters: the start, 40 digits for 20 bytes, and the terminator. The second
  // scan therefore leaves 41 waiting.
  const std::string text = "!" + Hex(ControllerFrame(7, Payload(16))) + "\n";
  ASSERT_TRUE(Put(text.substr(0, 20)));  // fewer than 40 characters behind "!"
  EXPECT_EQ(Scan(), kScanNone);
  EXPECT_EQ(RingCount(&ring), 20u);
  ASSERT_TRUE(Put(text.substr(20, text.size() - 21)));  // everything but the terminator
  EXPECT_EQ(Scan(), kScanNone);
  EXPECT_EQ(RingCount(&ring), text.size() - 1);
  ASSERT_TRUE(Put("\n"));
  EXPECT_EQ(Scan(), kScanData);
}

TEST_F(Scanner, SkipsNoiseBeforeFrames) {
  ASSERT_TRUE(Put("garbage\r\n\x01\xFF" "!" + Hex(ControllerFrame(1, Payload(16))) + "\r"));
  EXPECT_EQ(Scan(), kScanData);
}

TEST_F(Scanner, LowerCaseHexEndsFrameEarly) {
  std::string text = Hex(ControllerFrame(1, Payload(32)));
  // Offset 60 is even, so it starts pair 30: the frame ends after 30 bytes, and the last two of
  // those are payload taken for the CRC.
  text[60] = 'a';  // becomes the terminator when it starts a pair
  text[61] = 'b';
  ASSERT_TRUE(Put("!" + text + "\n"));
  EXPECT_EQ(Scan(), kScanCrc);
}

TEST_F(Scanner, BadSecondDigitDiscardsFrame) {
  std::string text = Hex(ControllerFrame(1, Payload(32)));
  // Offset 41 is the second digit of a pair, where a strange character cannot end the frame and
  // spoils it instead.
  text[41] = 'x';
  ASSERT_TRUE(Put("!" + text + "\n"));
  EXPECT_EQ(Scan(), kScanNone);
  EXPECT_EQ(RingCount(&ring), text.size() - 41);  // consumed up to and including the pair
}

TEST_F(Scanner, TooShortFrameIsDiscarded) {
  // The filler gets the text past the wait for 40 characters; the frame itself has only four
  // bytes.
  ASSERT_TRUE(Put("!00010203" + std::string(40, 'z')));
  EXPECT_EQ(Scan(), kScanNone);
}

TEST_F(Scanner, FrameLongerThan1024BytesIsMalformed) {
  // 2050 digits stand for 1025 bytes, one above the limit.
  ASSERT_TRUE(Put("!" + std::string(2 * 1025, '0') + "\n"));
  EXPECT_EQ(Scan(), kScanMalformed);
}

TEST_F(Scanner, AuthorizationFrameNeedsFiftyCharacters) {
  const std::string text = "?" + Hex(ControllerFrame(3, Payload(24))) + "\n";
  // Here 44 characters stand behind the '?', more than the 40 a '!' frame waits for but fewer than
  // 50.
  ASSERT_TRUE(Put(text.substr(0, 45)));
  EXPECT_EQ(Scan(), kScanNone);
  ASSERT_TRUE(Put(text.substr(45)));
  EXPECT_EQ(Scan(), kScanAuth);
  EXPECT_EQ(outLength, 26u);
}

struct ShortCase {
  const char* text;
  int result;
  size_t left;  // characters left in the ring afterwards
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class ShortFrames : public Scanner, public testing::WithParamInterface<ShortCase> {};

TEST_P(ShortFrames, AreCheckedAndConsumed) {
  ASSERT_TRUE(Put(GetParam().text));
  EXPECT_EQ(Scan(), GetParam().result);
  EXPECT_EQ(RingCount(&ring), GetParam().left);
  if (GetParam().result == kScanData) {
    EXPECT_EQ(outLength, 2u);
  }
}

// In the malformed case the scan takes "[10G " up to and including the bad pair and leaves four
// characters. Without its CR a short frame is only incomplete, so all seven stay.
INSTANTIATE_TEST_SUITE_P(Cases, ShortFrames,
                         testing::Values(ShortCase{"[102F3E\r", kScanData, 0},  // 0x10 + 0x2F - 1 = 0x3E
                                         ShortCase{"[0000FF\r", kScanData, 0},  // wraps modulo 256
                                         ShortCase{"[102F3F\r", kScanCrc, 0},
                                         ShortCase{"[10G F3E\r", kScanMalformed, 4},
                                         ShortCase{"[102F3E", kScanNone, 7}),
                         testutil::ByIndexAndText());

TEST(Ring, RefusesWhatDoesNotFitAndKeepsWhatIsThere) {
  ReceiveRing ring{};
  const std::vector<uint8_t> block(4000, 'x');
  ASSERT_TRUE(RingPut(&ring, block.data(), block.size()));
  // 4000 + 97 exceeds 4096 by one, and the block is refused whole: no part of it may be stored.
  EXPECT_FALSE(RingPut(&ring, block.data(), 97));
  EXPECT_EQ(RingCount(&ring), 4000u);
  ASSERT_TRUE(RingPut(&ring, block.data(), 96));
  EXPECT_TRUE(ring.full);
  EXPECT_EQ(RingCount(&ring), 4096u);
  EXPECT_FALSE(RingPut(&ring, block.data(), 1));
  uint8_t out[kMaxDecoded];
  size_t n = 0;
  EXPECT_EQ(ScanFrame(&ring, out, &n), kScanNone);  // all noise
  EXPECT_FALSE(ring.full);
  EXPECT_TRUE(RingPut(&ring, block.data(), 1));
}

TEST(Ring, WrapsAroundTheEnd) {
  ReceiveRing ring{};
  // Equal positions with the full flag clear mean an empty ring. Of the 42 characters six fit
  // before the end at 4096 and 36 go to the front.
  ring.read = ring.write = 4090;
  const Bytes frame = ControllerFrame(9, Payload(16));
  const std::string text = "!" + Hex(frame) + "\n";
  ASSERT_TRUE(RingPut(&ring, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  uint8_t out[kMaxDecoded];
  size_t n = 0;
  ASSERT_EQ(ScanFrame(&ring, out, &n), kScanData);
  EXPECT_EQ(Get16(out), 9);
}
}  // namespace
