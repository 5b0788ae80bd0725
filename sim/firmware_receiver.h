#pragma once
// The controller's side of a firmware transfer: it keeps the blocks received
// so far (block 0 is the file header), reports how far it got with MD5 checks
// (reply code 10), and says when a complete, intact image has arrived.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/firmware_file.h"
#include "firmware/transfer.h"

namespace orvanta::sim {

class FirmwareReceiver {
 public:
  enum class Take {
    Stored,    // the blocks were kept
    Complete,  // ... and the image is whole and matches the header's digest
    Refused,   // the item does not continue where the transfer is, or its header is damaged
  };

  // A code-9 item's data: the count byte (blocks - 1, bit 7 when the first is
  // block 0) and the blocks. `size` must be 1 + blocks x 128.
  // An item starting with block 0 starts the transfer over; one without it
  // continues at the next missing block. Blocks past the header's count are
  // not kept.
  Take TakeBlocks(const uint8_t* item, size_t size);

  // The 36-byte transfer state: blocks held R (header included), the header's
  // block count N and image digest, and the MD5 of the first R - 1 image
  // blocks (the full digest once all N are there, else the running state).
  std::array<uint8_t, kTransferStateSize> State() const;

  // Forgets everything (after the new firmware has been installed).
  void Reset();

  uint32_t Held() const { return held_; }
  uint32_t BlockCount() const { return held_ ? header_.blockCount : 0; }
  bool Whole() const { return held_ != 0 && held_ == header_.blockCount + 1; }
  // Header and the image blocks held, as in the file.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  uint32_t VersionWord() const { return header_.versionWord; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t held_ = 0;
  FirmwareHeader header_{};
};

}  // namespace orvanta::sim
