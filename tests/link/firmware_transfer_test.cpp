/*
 * Checks how a firmware file is cut into blocks and offered to a controller that reports how much
 * it already holds. The fixture builds a file of a 128-byte header and 20 image blocks, hands the
 * link a made-up controller state, then packs items and looks at their bytes and at the flags in
 * link->fw. A state must be applied before anything is packed.
 */
#include "firmware/transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "firmware/firmware_image.h"
#include "firmware/md5.h"
#include "link/link.h"
#include "link/test_controller.h"
#include "link/wire_fields.h"

using namespace orvanta;

namespace {
using Bytes = std::vector<uint8_t>;

class FirmwareTransfer : public testing::Test {
 protected:
  // Image blocks only. The header is block 0 of the file, so a complete transfer is 21 blocks.
  static constexpr uint32_t kBlocks = 20;
  Bytes file;
  std::unique_ptr<LinkContext> link = std::make_unique<LinkContext>();
  KeyTable keys{};
  uint8_t item[1000];

  void SetUp() override {
    Bytes image(kBlocks * 128);
    // i * 31 alone repeats every 256 bytes, which would make every second block equal; adding the
    // block number makes all 20 differ, so a block sent from the wrong offset is noticed.
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 31 + (i >> 7));
    file = MakeFirmwareImage(0x0A000102, 12345678, image);
    InitLink(link.get(), &keys, file.data(), file.size());
  }

  // The controller's state: R blocks held, its N and digests as it would report them.
  void State(uint16_t held, bool corruptDigest = false) {
    // Layout: blocks held at 0, image blocks at 2, the file's digest at 4, the digest of the
    // received image blocks at 20. `held` includes the header, hence held - 1 below.
    uint8_t data[kTransferStateSize] = {};
    Put16(data, held);
    Put16(data + 2, kBlocks);
    std::memcpy(data + 4, file.data() + 4, 16);
    if (held > 1) {
      // A controller claiming more blocks than the image has hashes blocks
      // of its own: the image's, then zeros.
      Bytes received((held - 1) * 128u, 0);
      std::copy_n(file.begin() + 128, std::min(received.size(), file.size() - 128), received.begin());
      if (held - 1u == kBlocks)
        Md5Digest(received.data(), received.size(), data + 20);
      else
        Md5Running(received.data(), received.size(), data + 20);
    }
    // Byte 25 lies in the second digest, so the file's own digest still matches.
    if (corruptDigest) data[25] ^= 0x40;
    ApplyTransferState(link.get(), data);
  }

  // 988 bytes leave room for seven blocks: 2 + 7 * 128 = 898, while eight would need 1026.
  size_t Pack() { return PackFirmwareItem(link.get(), item, 988); }
};

TEST_F(FirmwareTransfer, NothingIsSentBeforeTheControllerToldItsState) {
  EXPECT_EQ(Pack(), 0u);
}

TEST_F(FirmwareTransfer, TwentyBlocksGoInThreeFramesOfSeven) {
  State(0);
  const int percents[] = {33, 66, 100};
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(Pack(), 2 + 7 * 128u) << frame;
    EXPECT_EQ(item[0], kCodeFirmwareBlocks);
    // The 0x80 bit is set on the item that begins with the header block.
    EXPECT_EQ(item[1], frame == 0 ? 0x86 : 0x06);
    EXPECT_EQ(0, std::memcmp(item + 2, file.data() + frame * 7 * 128, 7 * 128));
    // Percent counts the header: 7, 14 and 21 blocks of 21.
    EXPECT_EQ(link->fw.fwPercent, percents[frame]);
  }
  EXPECT_TRUE(link->fw.fwFlags & kFwAllPacked);
  EXPECT_FALSE(link->fw.fwFlags & kFwStateKnown);
  EXPECT_EQ(Pack(), 0u);
}

TEST_F(FirmwareTransfer, ResumesWhereTheControllerStopped) {
  State(10);
  EXPECT_EQ(link->fw.fwNextBlock, 10u);
  // 1000 / 21 gives 47 in integer arithmetic.
  EXPECT_EQ(link->fw.fwPercent, 10 * 100 / 21);
  ASSERT_EQ(Pack(), 2 + 7 * 128u);
  EXPECT_EQ(item[1], 0x06);
  EXPECT_EQ(0, std::memcmp(item + 2, file.data() + 10 * 128, 128));
}

TEST_F(FirmwareTransfer, HeaderOnlyResumesWithBlockOne) {
  State(1);
  EXPECT_EQ(link->fw.fwNextBlock, 1u);
  EXPECT_FALSE(link->fw.fwFlags & kFwMismatch);
}

TEST_F(FirmwareTransfer, MismatchRestartsFromTheHeader) {
  State(10, /*corruptDigest=*/true);
  EXPECT_TRUE(link->fw.fwFlags & kFwMismatch);
  EXPECT_EQ(link->fw.fwNextBlock, 0u);
  ASSERT_GT(Pack(), 0u);
  EXPECT_EQ(item[1], 0x86);
  // The mismatch flag lasts until the restarted transfer packs its first item.
  EXPECT_FALSE(link->fw.fwFlags & kFwMismatch);
}

TEST_F(FirmwareTransfer, ControllerClaimingMoreBlocksThanTheImageIsAMismatch) {
  State(kBlocks + 5);
  EXPECT_TRUE(link->fw.fwFlags & kFwMismatch);
  EXPECT_EQ(link->fw.fwNextBlock, 0u);
}

TEST_F(FirmwareTransfer, WholeImageAlreadyThereSendsNothing) {
  // 21 held: the header and all 20 image blocks.
  State(kBlocks + 1);
  EXPECT_EQ(link->fw.fwPercent, 100);
  EXPECT_EQ(Pack(), 0u);
  EXPECT_TRUE(link->fw.fwFlags & kFwAllPacked);
}

TEST_F(FirmwareTransfer, DamagedImageIsNeverSent) {
  // Changed after InitLink, in the first image block, so the damage is found when the state is
  // applied.
  file[128 + 5] ^= 1;
  State(0);
  EXPECT_TRUE(link->fw.fwFlags & kFwImageBad);
  EXPECT_FALSE(link->fw.fwFlags & kFwStateKnown);
  EXPECT_EQ(Pack(), 0u);
}

TEST_F(FirmwareTransfer, LittleRoomPacksNothing) {
  State(0);
  EXPECT_EQ(PackFirmwareItem(link.get(), item, 129), 0u);
  // 130 is the smallest useful room: two leading bytes and one block.
  EXPECT_EQ(PackFirmwareItem(link.get(), item, 130), 2 + 128u);
}

// The block item rides behind other items in one request frame.
TEST_F(FirmwareTransfer, RequestCarriesAtMostSevenBlocks) {
  State(0);
  TestController controller;
  uint32_t left = BuildRequest(link.get(), CodeMask(kCodeFirmwareBlocks));
  // Zero although 14 of the 21 blocks are still to go: the result tells which items were left out,
  // not whether the transfer is finished.
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(link->frame.length, 1 + 2 * (2 + 912 + 2) + 2);  // 898 item bytes pad to 912
}
}  // namespace
