// The controller's side of a firmware transfer, item by item.
#include "sim/firmware_receiver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "firmware/firmware_image.h"
#include "firmware/md5.h"
#include "link/wire_fields.h"

using namespace orvanta;

namespace {
using orvanta::sim::FirmwareReceiver;
using Take = FirmwareReceiver::Take;
using Bytes = std::vector<uint8_t>;

class Receiver : public testing::Test {
 protected:
  Bytes file;
  FirmwareReceiver rx;

  void SetUp() override {
    Bytes image(10 * 128);
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 7 + 3);
    file = MakeFirmwareImage(0x05060708, 1000, image);
  }
  // A code-9 item of `count` blocks from block `first` of `source`.
  Bytes Item(uint32_t first, uint32_t count, const Bytes* source = nullptr) {
    const Bytes& f = source ? *source : file;
    Bytes item{uint8_t((count - 1) | (first == 0 ? 0x80 : 0))};
    item.insert(item.end(), f.begin() + first * 128, f.begin() + (first + count) * 128);
    return item;
  }
  Take Send(const Bytes& item) { return rx.TakeBlocks(item.data(), item.size()); }
};

TEST_F(Receiver, StateFollowsTheBlocksWithRunningAndFullDigests) {
  EXPECT_EQ(rx.State()[1], 0);  // R = 0: nothing, N and digests zero
  ASSERT_EQ(Send(Item(0, 4)), Take::Stored);
  auto state = rx.State();
  EXPECT_EQ(Get16(state.data()), 4);
  EXPECT_EQ(Get16(state.data() + 2), 10);
  EXPECT_EQ(0, std::memcmp(state.data() + 4, file.data() + 4, 16));
  uint8_t running[16];
  ASSERT_TRUE(Md5Running(file.data() + 128, 3 * 128, running));
  EXPECT_EQ(0, std::memcmp(state.data() + 20, running, 16));

  ASSERT_EQ(Send(Item(4, 7)), Take::Complete);
  state = rx.State();
  EXPECT_EQ(Get16(state.data()), 11);
  EXPECT_EQ(0, std::memcmp(state.data() + 20, file.data() + 4, 16));  // the full digest
  EXPECT_EQ(rx.Bytes(), file);
  EXPECT_EQ(rx.VersionWord(), 0x05060708u);
}

TEST_F(Receiver, RefusesWhatItCannotPlace) {
  EXPECT_EQ(Send(Item(1, 2)), Take::Refused);  // image blocks before any header
  Bytes damaged = file;
  damaged[3] ^= 0x40;  // block count no longer matches the header CRC
  EXPECT_EQ(Send(Item(0, 1, &damaged)), Take::Refused);
  EXPECT_EQ(rx.Held(), 0u);
  Bytes item = Item(0, 2);
  item.pop_back();  // a block cut short
  EXPECT_EQ(Send(item), Take::Refused);
}

TEST_F(Receiver, NewHeaderStartsOverAndExtraBlocksAreNotKept) {
  ASSERT_EQ(Send(Item(0, 6)), Take::Stored);
  ASSERT_EQ(Send(Item(0, 2)), Take::Stored);
  EXPECT_EQ(rx.Held(), 2u);
  Bytes item = Item(2, 9);
  item[0] = 10;  // eleven blocks: two more than the image has left
  item.resize(1 + 11 * 128, 0xEE);
  ASSERT_EQ(Send(item), Take::Complete);
  EXPECT_EQ(rx.Held(), 11u);
}

TEST_F(Receiver, DamagedImageIsWholeButNotComplete) {
  ASSERT_EQ(Send(Item(0, 5)), Take::Stored);
  Bytes item = Item(5, 6);
  item[100] ^= 1;
  EXPECT_EQ(Send(item), Take::Stored);
  EXPECT_TRUE(rx.Whole());
  const auto state = rx.State();
  EXPECT_NE(0, std::memcmp(state.data() + 20, file.data() + 4, 16));  // the program sees the mismatch
}

}  // namespace
