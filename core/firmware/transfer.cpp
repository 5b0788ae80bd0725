/*
 * Chooses which firmware blocks go into the next request and where a transfer resumes, keeping its
 * progress in link->fw. ApplyTransferState must run first: it sets kFwStateKnown and the next
 * block, and PackFirmwareItem packs nothing without that flag. Packing the last block clears the
 * flag again, so a further transfer needs a new state reply.
 */
#include "firmware/transfer.h"

#include <algorithm>
#include <cstring>

#include "firmware/firmware_file.h"
#include "firmware/md5.h"
#include "link/commands.h"
#include "link/link.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {
bool ImageIntact(LinkContext* link, FirmwareHeader* header) {
  OutgoingFirmware& fw = link->fw;
  const bool intact = CheckFirmware(fw.fwImage, fw.fwImageSize, nullptr, nullptr) &&
                      ReadFirmwareHeader(fw.fwImage, fw.fwImageSize, header);
  if (intact)
    fw.fwFlags &= ~kFwImageBad;
  else
    fw.fwFlags |= kFwImageBad;
  return intact;
}

// Leaves kFwStateKnown set, so the next item can start over from the header at once.
void Mismatch(OutgoingFirmware& fw) {
  fw.fwFlags |= kFwMismatch;
  fw.fwNextBlock = 0;
}
}  // namespace

size_t PackFirmwareItem(LinkContext* link, uint8_t* dst, size_t room) {
  OutgoingFirmware& fw = link->fw;
  fw.fwFlags &= ~kFwAllPacked;
  FirmwareHeader header{};
  if (!ImageIntact(link, &header)) {
    fw.fwFlags &= ~kFwStateKnown;
    return 0;
  }
  if (!(fw.fwFlags & kFwStateKnown)) return 0;
  // The smallest item is 2 + 128 = 130 bytes.
  if (room <= 129) return 0;
  if (fw.fwFlags & kFwMismatch) {
    fw.fwFlags &= ~kFwMismatch;
    fw.fwNextBlock = 0;
  }
  const uint32_t total = header.blockCount + 1;
  // Reached when the controller already holds every block; fwPercent keeps its 100.
  if (fw.fwNextBlock >= total) {
    fw.fwFlags = uint8_t((fw.fwFlags | kFwAllPacked) & ~kFwStateKnown);
    return 0;
  }
  const uint32_t count = std::min<uint32_t>(total - fw.fwNextBlock, uint32_t((room - 2) / kFirmwareBlockSize));
  dst[0] = kCodeFirmwareBlocks;
  // Seven blocks starting at the header give 0x86, seven later ones 0x06. The count must not
  // exceed 128, or it would spill into the top bit.
  dst[1] = uint8_t((count - 1) | (fw.fwNextBlock == 0 ? 0x80 : 0));
  for (uint32_t i = 0; i < count; ++i)
    std::memcpy(dst + 2 + i * kFirmwareBlockSize,
                FirmwareBlock(fw.fwImage, fw.fwImageSize, fw.fwNextBlock + i), kFirmwareBlockSize);
  fw.fwNextBlock += count;
  if (fw.fwNextBlock == total) fw.fwFlags = uint8_t((fw.fwFlags | kFwAllPacked) & ~kFwStateKnown);
  // Rounds down, so 100 appears only when the last block is packed; FirmwareUpdate::Run relies on
  // that.
  fw.fwPercent = uint8_t(fw.fwNextBlock * 100 / total);
  return 2 + count * kFirmwareBlockSize;
}

void ApplyTransferState(LinkContext* link, const uint8_t data[kTransferStateSize]) {
  TransferState& state = link->rx.transfer;
  state.heldBlocks = Get16(data);
  state.blockCount = Get16(data + 2);
  std::memcpy(state.imageDigest, data + 4, 16);
  std::memcpy(state.receivedDigest, data + 20, 16);

  OutgoingFirmware& fw = link->fw;
  fw.fwFlags |= kFwStateKnown;
  fw.fwPercent = 0;
  FirmwareHeader header{};
  if (!ImageIntact(link, &header)) {
    fw.fwFlags &= ~(kFwMismatch | kFwStateKnown);
    fw.fwNextBlock = 0;
    return;
  }
  fw.fwFlags &= ~kFwMismatch;
  const uint32_t held = state.heldBlocks;
  // The header is block 0, so the number of blocks held is also the index of the next one.
  fw.fwNextBlock = held;
  if (held == 0) return;

  const uint32_t total = header.blockCount + 1;
  // A controller claiming more blocks than the image has cannot hold this image.
  if (state.blockCount != header.blockCount || held > total ||
      std::memcmp(state.imageDigest, header.imageDigest, 16) != 0)
    return Mismatch(fw);
  // Only the header is held, so there is no image data to compare.
  if (held == 1) return;

  const uint8_t* image = fw.fwImage + kFirmwareHeaderSize;
  const size_t length = size_t(held - 1) * kFirmwareBlockSize;
  uint8_t digest[kMd5Size];
  // The controller's digest includes the final padding only once all image blocks are in; until
  // then it is the running state.
  if (held - 1 == header.blockCount)
    Md5Digest(image, length, digest);
  else
    Md5Running(image, length, digest);
  if (std::memcmp(digest, state.receivedDigest, 16) != 0) return Mismatch(fw);
  fw.fwPercent = uint8_t(held * 100 / total);
}

}  // namespace orvanta
