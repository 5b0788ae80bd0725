/*
 * Rebuilds a firmware file in memory from numbered-by-position blocks and tells the sender how far
 * it got. A header block resets the state and sets the expected count; later items append until
 * header and image blocks are all held, and only then is the whole file checked. State() reads the
 * same held count and bytes, so its digest covers what was really kept.
 */
#include "sim/firmware_receiver.h"

#include <cstring>

#include "firmware/md5.h"
#include "link/crc.h"
#include "link/wire_fields.h"

namespace orvanta::sim {

FirmwareReceiver::Take FirmwareReceiver::TakeBlocks(const uint8_t* item, size_t size) {
  if (item == nullptr || size < 1) return Take::Refused;
  // The low seven bits hold the count less one: 0x83 means a header and three more blocks, so size
  // must be 1 + 4 x 128 = 513.
  const size_t blocks = size_t(item[0] & 0x7F) + 1;
  if (size != 1 + blocks * kFirmwareBlockSize) return Take::Refused;
  const uint8_t* data = item + 1;
  size_t count = blocks;

  if (item[0] & 0x80) {
    // A header: the transfer starts over, whatever was there before.
    FirmwareHeader header{};
    if (!ReadFirmwareHeader(data, kFirmwareBlockSize, &header) ||
        Crc32(data, 20) != header.headerCrc || header.blockCount == 0 ||
        header.blockCount > kFirmwareMaxBlocks) {
      Reset();
      return Take::Refused;
    }
    Reset();
    header_ = header;
  } else if (held_ == 0) {
    return Take::Refused;  // image blocks without a header: nothing to add them to
  }

  // The header counts as a block too. Surplus blocks are dropped, so repeating the last item adds
  // nothing and repeats the check.
  const uint32_t total = header_.blockCount + 1;
  for (size_t i = 0; i < count && held_ < total; ++i) {
    const uint8_t* block = data + i * kFirmwareBlockSize;
    bytes_.insert(bytes_.end(), block, block + kFirmwareBlockSize);
    ++held_;
  }
  // Whole, the bytes held are the file: header and its N blocks.
  return Whole() && CheckFirmware(bytes_.data(), bytes_.size(), nullptr, nullptr) ? Take::Complete
                                                                                        : Take::Stored;
}

std::array<uint8_t, kTransferStateSize> FirmwareReceiver::State() const {
  std::array<uint8_t, kTransferStateSize> s{};
  Put16(s.data(), uint16_t(held_));
  if (held_ == 0) return s;
  Put16(s.data() + 2, uint16_t(header_.blockCount));
  std::memcpy(s.data() + 4, header_.imageDigest, kMd5Size);
  const uint8_t* image = bytes_.data() + kFirmwareHeaderSize;
  // With only the header held this is 0, a digest over no image bytes.
  const size_t length = size_t(held_ - 1) * kFirmwareBlockSize;
  if (Whole()) {
    Md5Digest(image, length, s.data() + 20);
  } else {
    Md5Running(image, length, s.data() + 20);
  }
  return s;
}

void FirmwareReceiver::Reset() {
  bytes_.clear();
  held_ = 0;
  header_ = {};
}

}  // namespace orvanta::sim
