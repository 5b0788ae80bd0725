/*
 * Drives one LinkContext against a TestController that plays the other end in memory. BuildRequest
 * packs the items of a code mask into a sealed frame, which the controller opens with Take; the
 * text of Challenge or Reply goes back through ReceiveBytes, and the outcome shows in replyFlags,
 * rx, linkStatus and lastError. A request sent before the challenge is unreadable to the
 * controller, so tests that exchange items call Connect first. Reply flags add up over frames, so
 * a test that wants those of one reply has to clear them.
 */
#include "common/case_name.h"
#include "link/link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/wire_blocks.h"
#include "link/crc.h"
#include "link/test_controller.h"
#include "link/wire_fields.h"

using namespace orvanta;

namespace {
using Bytes = std::vector<uint8_t>;
using Got = TestController::Got;

class Link : public testing::Test {
 protected:
  std::unique_ptr<LinkContext> link = std::make_unique<LinkContext>();
  // InitLink gets this table by address, and a test may still change the password key afterwards,
  // as long as it does so before the challenge arrives.
  KeyTable keys{};
  TestController controller;

  void SetUp() override {
    MakeKey("", keys.passwordKey);
    InitLink(link.get(), &keys);
    link->currentId = 4;
  }

  std::string Sent() const { return std::string(link->frame.text, link->frame.length); }
  // Hands the text over as one read. An empty text is useful too: it makes the link go on with
  // what is still in its ring.
  void Feed(const std::string& text) {
    ReceiveBytes(link.get(), reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

  // Builds `mask`, and returns the items the controller reads from it.
  Bytes Request(uint32_t mask, uint32_t* left = nullptr) {
    // The result is the mask of the codes that did not get into the frame, so 0 means that all
    // were packed.
    const uint32_t notPacked = BuildRequest(link.get(), mask);
    if (left) *left = notPacked;
    Bytes items;
    EXPECT_EQ(controller.Take(Sent(), &items), Got::Request);
    return items;
  }

  // First contact: the request under the all-zero key is unreadable, the
  // controller challenges, the link answers.
  void Connect() {
    BuildRequest(link.get(), kMaskConfigRead);
    ASSERT_EQ(controller.Take(Sent()), Got::Unreadable);
    Feed(controller.Challenge());
    ASSERT_TRUE(link->replyFlags & kFlagChallenge);
    ASSERT_NE(AuthState(link.get()), 3);
    BuildRequest(link.get(), kMaskAnswer);
    // 59 characters are the start, two line-end characters and 56 digits, that is 28 bytes: ID, 24
    // bytes of payload and CRC.
    ASSERT_EQ(link->frame.length, 59);
    ASSERT_EQ(controller.Take(Sent()), Got::Answer);
    // Cleared because later tests compare replyFlags as a whole, and the challenge flag would
    // still be among them.
    link->replyFlags = 0;
  }
};

TEST_F(Link, FirstContactAgreesOnASessionKeyAndReadsTheConfiguration) {
  Connect();
  // AuthState tells how the challenge was opened: 1 here, 0 with the password key of a protected
  // controller, 2 with a key sent by kCodeSetKey, and 3 when no key fitted.
  EXPECT_EQ(AuthState(link.get()), 1);
  EXPECT_EQ(link->rx.version[0], 0x0F);
  const Bytes items = Request(kMaskConfigRead);
  EXPECT_EQ(items.front(), kCodeReadNetwork);

  DeviceConfig cfg{};
  std::memcpy(cfg.apn, "internet", 8);
  cfg.serverPort = 5050;
  // An item is its code with 0x80 added, followed by its data: 0x82 brings the network block and
  // 0x83 the events block. Both must be read for the flags to equal kMaskConfigRead.
  Bytes reply(1 + kNetworkBlockSize + 1 + kEventsBlockSize);
  reply[0] = 0x82;
  EncodeNetworkBlock(cfg, &reply[1], kNetworkBlockSize);
  reply[1 + kNetworkBlockSize] = 0x83;
  EncodeEventsBlock(cfg, &reply[2 + kNetworkBlockSize], kEventsBlockSize);
  Feed(controller.Reply(reply));
  EXPECT_EQ(link->replyFlags, kMaskConfigRead);
  EXPECT_EQ(link->rx.config.serverPort, 5050);
  EXPECT_STREQ(link->rx.config.apn, "internet");
}

TEST_F(Link, PasswordProtectedControllerIsOpenedWithThePasswordKey) {
  controller.SetPassword("1234");
  MakeKey("1234", keys.passwordKey);
  Connect();
  EXPECT_EQ(AuthState(link.get()), 0);
}

TEST_F(Link, ChallengeNoKeyOpensLeavesNoSession) {
  controller.SetPassword("unknown");
  BuildRequest(link.get(), kMaskStatus);
  // The challenge is still flagged when no key opens it, so the flag alone does not prove a
  // session; AuthState has to be asked.
  Feed(controller.Challenge());
  EXPECT_TRUE(link->replyFlags & kFlagChallenge);
  EXPECT_EQ(AuthState(link.get()), 3);
}

TEST_F(Link, SetKeyMakesTheNewKeyTheFallback) {
  Connect();
  MakeKey("new password", link->request.newKey);
  const Bytes items = Request(CodeMask(kCodeSetKey));
  ASSERT_EQ(items[0], kCodeSetKey);
  EXPECT_EQ(0, std::memcmp(&items[1], link->request.newKey, 16));
  // No reply to the set-key request is fed, so the link must have kept the new key from sending
  // it.
  controller.SetPassword("new password");
  controller.ForgetSession();
  Feed(controller.Challenge());
  EXPECT_EQ(AuthState(link.get()), 2);
}

TEST_F(Link, MaskZeroBuildsNothingButStirsTheRandomWords) {
  const std::string before = Sent();
  Bytes random(link->sec.random, link->sec.random + 16);
  EXPECT_EQ(BuildRequest(link.get(), 0), 0u);
  EXPECT_EQ(Sent(), before);
  EXPECT_NE(Bytes(link->sec.random, link->sec.random + 16), random);
}

TEST_F(Link, ItemsArePackedInPriorityOrder) {
  Connect();
  // Code 6 needs a valid number: without one it declines, and the packing would end there.
  ASSERT_TRUE(SetCallNumber(&link->request, "+79001234567"));
  // Every code except 7 (never packed) and 9 (no firmware: it declines).
  uint32_t mask = 0;
  for (int code = 0; code < kCodeCount; ++code)
    if (code != kCodePlainReports && code != kCodeFirmwareBlocks) mask |= CodeMask(code);
  // Stop before code 9's turn: bits 0-17 and 23-26 only.
  const uint32_t first = mask & ~(CodeMask(16) | CodeMask(20) | CodeMask(21) | CodeMask(17) |
                                  CodeMask(24) | CodeMask(25));
  // Starts at 1 so that the 0 expected below can come only from the call.
  uint32_t left = 1;
  const Bytes items = Request(first, &left);
  EXPECT_EQ(left, 0u);
  const std::vector<int> expected = {22, 13, 0, 1, 2, 3, 6, 4, 5, 8, 10, 11, 12, 14, 15, 18, 19, 23, 26, 27, 28, 29};
  std::vector<int> codes;
  // Whole item lengths by code, the code byte included; the two codes left out of the mask have 0.
  const size_t sizes[kCodeCount] = {101, 63, 1, 1, 1, 3, 10, 0, 6, 0, 1, 17, 3, 3, 1,
                                         1,   7,  3, 1, 5, 5, 5,  1, 2, 10, 1, 8, 1, 1, 1};
  // 0xFF marks the end of the items. The limit on the number of codes also ends the walk if an
  // item of length 0 turns up, which would not move it on.
  for (size_t at = 0; at < items.size() && items[at] != 0xFF && codes.size() < expected.size();) {
    codes.push_back(items[at]);
    at += sizes[items[at]];
  }
  EXPECT_EQ(codes, expected);

  // Code 9 declines without an image: packing ends there and the rest stays.
  Request(mask | CodeMask(kCodeFirmwareBlocks), &left);
  // Besides code 9 itself, the codes whose turn comes after it stay behind, though nothing is
  // wrong with them.
  EXPECT_EQ(left, CodeMask(9) | CodeMask(16) | CodeMask(20) | CodeMask(21) | CodeMask(17) |
                      CodeMask(24) | CodeMask(25));
}

TEST_F(Link, ConfigurationHalvesTravelInOneFrame) {
  Connect();
  uint32_t left = 1;
  const Bytes items = Request(kMaskConfigWrite, &left);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(items[0], 0);
  EXPECT_EQ(items[101], 1);
  // The 180 bytes with ID and CRC take two digits each; with the start and two line-end characters
  // the frame has 363.
  EXPECT_EQ(link->frame.length, 2 * (176 + 4) + 3);  // 164 item bytes + 4 pad to 176
}

struct NumberCase {
  const char* entered;
  bool accepted;
  Bytes bcd;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.entered << '"'; }

class CallNumbers : public Link, public testing::WithParamInterface<NumberCase> {};

TEST_P(CallNumbers, AreCheckedAndPackedAsBcd) {
  Connect();
  const NumberCase& c = GetParam();
  // The fields are set directly, past the checks of SetCallNumber, so that BuildRequest has to
  // judge the number itself.
  std::strncpy(link->request.phoneNumber, c.entered[0] == '+' ? c.entered + 1 : c.entered, 16);
  link->request.phoneIntl = c.entered[0] == '+';
  uint32_t left = 0;
  const Bytes items = Request(CodeMask(kCodeTestCall) | kMaskStatus, &left);
  if (c.accepted) {
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(items[0], kCodeTestCall);
    EXPECT_EQ(items[1], link->request.phoneIntl ? 0x80 : 0);
    EXPECT_EQ(Bytes(items.begin() + 2, items.begin() + 10), c.bcd);
  } else {
    // Left out, and the building ends there: the status request is not packed either.
    EXPECT_EQ(left, CodeMask(kCodeTestCall) | kMaskStatus);
    EXPECT_EQ(items[0], 0xFF);
    // The refused number is also wiped from the request, so it must be entered again before
    // another try.
    EXPECT_STREQ(link->request.phoneNumber, "");
  }
}

// The digits stand at the right of eight BCD bytes with F in the free places: the 11 digits of
// 79001234567 follow five F. Leading zeros do not count towards the least length, so 0000001234567
// passes with seven digits after them and 0000000123456 fails with six.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallNumbers,
    testing::Values(NumberCase{"+79001234567", true, {0xFF, 0xFF, 0xF7, 0x90, 0x01, 0x23, 0x45, 0x67}},
                    NumberCase{"0000001234567", true, {0xFF, 0xF0, 0x00, 0x00, 0x01, 0x23, 0x45, 0x67}},
                    NumberCase{"1234567890123456", true, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}},
                    NumberCase{"123456", false, {}}, NumberCase{"0000000123456", false, {}},
                    NumberCase{"12345a7", false, {}}),
    [](const auto& info) { return testutil::NumberedName(info.index, info.param.entered); });

// One plus is taken off and kept as phoneIntl; a second one is refused, as are 17 digits. A
// refused entry leaves the earlier number in place.
TEST(CallNumberEntry, TakesALeadingPlusAndRefusesTooLongNumbers) {
  RequestParameters request{};
  EXPECT_TRUE(SetCallNumber(&request, "+79001234567"));
  EXPECT_TRUE(request.phoneIntl);
  EXPECT_STREQ(request.phoneNumber, "79001234567");
  EXPECT_FALSE(SetCallNumber(&request, "12345678901234567"));
  EXPECT_FALSE(SetCallNumber(&request, "++7900123456"));
  EXPECT_STREQ(request.phoneNumber, "79001234567");
}

TEST_F(Link, DeleteReportsIndexWrapsAroundTheRing) {
  Connect();
  // 29000 + 200 = 29200 comes out as 76, which is 29124 less.
  link->request.reportLast = 29000;
  link->request.reportShift = 200;
  EXPECT_EQ(Get16(&Request(CodeMask(kCodeDeleteReports))[1]), 76);
  link->request.reportLast = kNoReportLimit;
  EXPECT_EQ(Get16(&Request(CodeMask(kCodeDeleteReports))[1]), 0xFFFF);
}

TEST_F(Link, OutputCommandWord) {
  Connect();
  for (auto& cmd : link->request.outputCmd) cmd = kOutputUnchanged;
  link->request.outputCmd[2] = 1;
  link->request.counterReset = true;
  const Bytes items = Request(CodeMask(kCodeOutputs));
  // Each output has two bits: 0x029A is 10 10 01 10 10, where the middle pair is outputCmd[2] and
  // the others say unchanged. The counter reset adds 0x4000.
  EXPECT_EQ(Get16(&items[1]), 0x4000 | 0x029A);
}

// Reply items after a connection.
class Replies : public Link {
 protected:
  // The base SetUp must run first, since Connect needs the keys and the initialised link.
  void SetUp() override {
    Link::SetUp();
    Connect();
  }
  void FeedItems(const Bytes& items) { Feed(controller.Reply(items)); }
};

TEST_F(Replies, StatusWithResultAboveOneIsSkippedByItsLengthAndStillCounts) {
  // Result 2 is followed by the length 40 and that many bytes. The item behind them is found only
  // if exactly these are skipped.
  Bytes items = {0x84, 2, 40};
  items.resize(items.size() + 40, 0xAA);
  items.push_back(0x80 | kCodeSuspendGprs);
  FeedItems(items);
  EXPECT_EQ(link->replyFlags, kMaskStatus | CodeMask(kCodeSuspendGprs));
}

TEST_F(Replies, ReadingEndsAtCodesThatEndIt) {
  // The item before the ending code counts and the one after it does not. The flags are cleared in
  // each round because they would add up.
  for (const uint8_t code : {13, 24, 29, 30, 31}) {
    link->replyFlags = 0;
    FeedItems({0x80 | kCodeBatteryOff, uint8_t(0x80 | code), 0x80 | kCodeSuspendGprs});
    EXPECT_EQ(link->replyFlags, CodeMask(kCodeBatteryOff)) << int(code);
  }
}

TEST_F(Replies, ItemLongerThanThePayloadSetsNoFlag) {
  // 0x82 calls for a whole network block, but three bytes follow; the item read before it keeps
  // its flag.
  FeedItems({0x80 | kCodeSetId, 0x82, 1, 2, 3});
  EXPECT_EQ(link->replyFlags, CodeMask(kCodeSetId));
}

TEST_F(Replies, ShortPlainReportItemEndsTheReading) {
  // 12 item bytes fill a payload block exactly: no end marker or fill follows.
  Bytes items = {0x87, 0};
  items.resize(12, 0);
  FeedItems(items);
  EXPECT_EQ(link->replyFlags, 0u);
}

TEST_F(Replies, TestCallResultByte) {
  // Both replies go to the same link, so the second has to clear the bit that the first one set.
  FeedItems({0x86, 1});
  EXPECT_TRUE(link->linkStatus & kLinkCallResult);
  FeedItems({0x86, 0});
  EXPECT_FALSE(link->linkStatus & kLinkCallResult);
}

TEST_F(Replies, UnrequestedCodesAreSteppedOver) {
  Bytes items;
  // Code 16 with a 3-byte memory block, then code 16 with page 16 (16 bytes).
  items.insert(items.end(), {0x90, 1, 0x00, 0x10, 0x00, 0x00, 0x03, 7, 8, 9});
  items.push_back(0x90);
  items.push_back(16);
  items.resize(items.size() + 16, 0x55);
  // Code 20 with result 0 and two 4-byte entries; code 21 with none (one empty entry).
  items.insert(items.end(), {0x94, 0, 0, 16, 0, 1, 0, 2, 0, 3, 0, 2, 1, 1, 1, 1, 2, 2, 2, 2});
  // Length 13 is three words and a zero count, 8 bytes, plus 5 for the empty entry, which is
  // stepped over. For code 20 above, 8 + 2 * 4 gives 16.
  items.insert(items.end(), {0x95, 0, 0, 13, 0, 1, 0, 2, 0, 3, 0, 0, 9, 9, 9, 9, 9});
  // Code 23 with one log record whose CRC-8 is right.
  Bytes record = {0x21, 0x23, 0, 0, 0, 60, 1, 2, 3, 4, 5, 6, 7, 8};
  record.push_back(Crc8(record.data(), 14));
  // Length 17 covers the bytes 1 and 0x42 and the 15 bytes of the record, CRC-8 included.
  items.insert(items.end(), {0x97, 0, 0, 17, 1, 0x42});
  items.insert(items.end(), record.begin(), record.end());
  items.push_back(0x80 | kCodeSuspendGprs);
  FeedItems(items);
  EXPECT_EQ(link->replyFlags, CodeMask(16) | CodeMask(20) | CodeMask(21) | CodeMask(23) |
                                  CodeMask(kCodeSuspendGprs));
  EXPECT_EQ(link->rx.memory.page, 16);
  EXPECT_EQ(link->rx.tableA.count, 2);
  EXPECT_EQ(link->rx.tableA.entries[1][0], 2);
  EXPECT_EQ(link->rx.tableB.count, 0);
  ASSERT_EQ(link->rx.log.stored, 1);
  EXPECT_EQ(link->rx.log.selector, 0x42);
  EXPECT_TRUE(link->rx.log.records[0].valid);
  // The first word 0x2123 splits into number 0x123 and flags 1; the next four bytes, 60 seconds,
  // give one minute past the zero date.
  EXPECT_EQ(link->rx.log.records[0].number, 0x123);
  EXPECT_EQ(link->rx.log.records[0].flags, 1);
  EXPECT_EQ(link->rx.log.records[0].time, (ControllerTime{2001, 7, 28, 0, 1, 0}));
}

TEST_F(Replies, TwoFramesInOneReadAreDispatchedOneByOne) {
  Feed(controller.Reply({0x80 | kCodeSetId}) + controller.Reply({0x80 | kCodeMelody}));
  EXPECT_EQ(link->replyFlags, CodeMask(kCodeSetId));
  // One read dispatches only its first frame. The caller repeats DispatchPending until it returns
  // false, or later replies stay unread.
  EXPECT_TRUE(DispatchPending(link.get()));
  EXPECT_EQ(link->replyFlags, CodeMask(kCodeSetId) | CodeMask(kCodeMelody));
  EXPECT_FALSE(DispatchPending(link.get()));
}

TEST_F(Replies, FrameThatDoesNotOpenIsDroppedAndMarked) {
  controller.ForgetSession();
  TestController stranger("x");
  Feed(stranger.Reply({0x80 | kCodeSetId}));  // sealed under the all-zero key
  EXPECT_TRUE(link->linkStatus & kLinkUnsealFailed);
  EXPECT_EQ(link->replyFlags, 0u);
}

TEST_F(Replies, CorruptFrameIsDroppedAndTheNextOneRead) {
  std::string text = controller.Reply({0x80 | kCodeSetId});
  // The changed character is still a hex digit, so the frame keeps its form and fails at the
  // checksum.
  text[10] = text[10] == '0' ? '1' : '0';
  Feed(text);
  EXPECT_EQ(link->lastError, kErrChecksum);
  EXPECT_EQ(link->replyFlags, 0u);
  // A bad short frame in front of a good reply, in one read.
  Feed("[102F3F\r" + controller.Reply({0x80 | kCodeMelody}));
  EXPECT_EQ(link->replyFlags, CodeMask(kCodeMelody));
}

TEST_F(Replies, PayloadThatDoesNotFitTheStoreWaitsInTheRing) {
  // Each byte is a complete item, so either frame alone sets the same flag.
  Bytes big(1000, 0x80 | kCodeSuspendGprs);
  const std::string one = controller.Reply(big);
  Feed(one + one);
  // The first was dispatched at once; the second was put back, not lost.
  EXPECT_EQ(link->accumulated.total, 0);
  EXPECT_GT(RingCount(&link->ring), 0u);
  // Cleared so that the flag below can come only from the second frame.
  link->replyFlags = 0;
  Feed("");
  EXPECT_EQ(link->replyFlags, CodeMask(kCodeSuspendGprs));
}

TEST_F(Replies, ShortChallengeIsRefused) {
  // ID 4 and 21 bytes of payload, with a correct CRC added below, so the refusal is due to the
  // length. The 25 bytes make 50 digits, just enough for the scanner to read a '?' frame.
  TestController::Bytes tooShort = {0, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  const uint16_t crc = Crc16(tooShort.data() + 2, tooShort.size() - 2);
  tooShort.push_back(uint8_t(crc >> 8));
  tooShort.push_back(uint8_t(crc));
  Feed(TestController::Text('?', tooShort.data(), tooShort.size()));
  EXPECT_FALSE(link->replyFlags & kFlagChallenge);
  EXPECT_EQ(link->lastError, kErrMalformed);
}
}  // namespace
