/*
 * Checks how a 32-bit version word is unpacked into four numbers and a kind, and how those numbers
 * and a receiver number become display text.
 */
#include "diagnostics/identity.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvanta;

namespace {

TEST(Identity, VersionWordToFourNumbers) {
  struct WordCase {
    uint32_t word;
    std::vector<uint8_t> version;
    int kind;
  };
  // A high half of 0xFFFF or 0xFFFE gives kind 1 or 2 and leaves one number per hex digit below,
  // so 0xABCD becomes 10, 11, 12, 13. 0xFFFD is no such marker: its word splits into plain bytes.
  const WordCase cases[] = {
      {0x01020304, {1, 2, 3, 4}, 0},
      {0xFFFF1234, {1, 2, 3, 4}, 1},
      {0xFFFEABCD, {10, 11, 12, 13}, 2},
      {0xFFFD1234, {0xFF, 0xFD, 0x12, 0x34}, 0},
      {0x0F000000, {15, 0, 0, 0}, 0},
  };
  for (const WordCase& c : cases) {
    uint8_t v[4];
    EXPECT_EQ(VersionFromWord(c.word, v), c.kind) << std::hex << c.word;
    EXPECT_EQ(std::vector<uint8_t>(v, v + 4), c.version) << std::hex << c.word;
  }
}

TEST(Identity, VersionTextAndReceiverKind) {
  const uint8_t v[4] = {15, 2, 30, 4};
  EXPECT_EQ(FormatVersion(v), "m15.02 p30.04");
  // Two digits are a minimum width: 100 prints whole, 0 as 00.
  const uint8_t wide[4] = {255, 100, 0, 9};
  EXPECT_EQ(FormatVersion(wide), "m255.100 p00.09");

  EXPECT_STREQ(ReceiverKindText(0), " (GPS)");
  EXPECT_STREQ(ReceiverKindText(9), " (GPS)");
  EXPECT_STREQ(ReceiverKindText(15), " (ГЛОНАСС+GPS Navior24)");
  EXPECT_STREQ(ReceiverKindText(29), " (ГЛОНАСС+GPS CH4706)");
  EXPECT_STREQ(ReceiverKindText(30), "");
}

}  // namespace
