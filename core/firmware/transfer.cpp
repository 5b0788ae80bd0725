#include "firmware/transfer.h"

#include <algorithm>
#include <cstring>

#include "firmware/firmware_file.h"
#include "firmware/md5.h"
#include "link/commands.h"
#include "link/link.h"
#include "link/wire_fields.h"

namespace {
bool ImageIntact(OVDRV_Link_t* link, OVDRV_FirmwareHeader_t* header) {
  OVDRV_FirmwareTransfer_t& fw = link->fw;
  const bool intact = OVDRV_CheckFirmware(fw.fwImage, fw.fwImageSize, nullptr, nullptr) &&
                      OVDRV_ReadFirmwareHeader(fw.fwImage, fw.fwImageSize, header);
  if (intact)
    fw.fwFlags &= ~OVDRV_FW_IMAGE_BAD;
  else
    fw.fwFlags |= OVDRV_FW_IMAGE_BAD;
  return intact;
}

void Mismatch(OVDRV_FirmwareTransfer_t& fw) {
  fw.fwFlags |= OVDRV_FW_MISMATCH;
  fw.fwNextBlock = 0;
}
}  // namespace

size_t OVDRV_PackFirmwareItem(OVDRV_Link_t* link, uint8_t* dst, size_t room) {
  OVDRV_FirmwareTransfer_t& fw = link->fw;
  fw.fwFlags &= ~OVDRV_FW_ALL_PACKED;
  OVDRV_FirmwareHeader_t header{};
  if (!ImageIntact(link, &header)) {
    fw.fwFlags &= ~OVDRV_FW_STATE_KNOWN;
    return 0;
  }
  if (!(fw.fwFlags & OVDRV_FW_STATE_KNOWN)) return 0;
  if (room <= 129) return 0;
  if (fw.fwFlags & OVDRV_FW_MISMATCH) {
    fw.fwFlags &= ~OVDRV_FW_MISMATCH;
    fw.fwNextBlock = 0;
  }
  const uint32_t total = header.blockCount + 1;
  if (fw.fwNextBlock >= total) {
    fw.fwFlags = uint8_t((fw.fwFlags | OVDRV_FW_ALL_PACKED) & ~OVDRV_FW_STATE_KNOWN);
    return 0;
  }
  const uint32_t count = std::min<uint32_t>(total - fw.fwNextBlock, uint32_t((room - 2) / OVDRV_FIRMWARE_BLOCK_SIZE));
  dst[0] = OVDRV_CODE_FIRMWARE_BLOCKS;
  dst[1] = uint8_t((count - 1) | (fw.fwNextBlock == 0 ? 0x80 : 0));
  for (uint32_t i = 0; i < count; ++i)
    std::memcpy(dst + 2 + i * OVDRV_FIRMWARE_BLOCK_SIZE,
                OVDRV_FirmwareBlock(fw.fwImage, fw.fwImageSize, fw.fwNextBlock + i), OVDRV_FIRMWARE_BLOCK_SIZE);
  fw.fwNextBlock += count;
  if (fw.fwNextBlock == total) fw.fwFlags = uint8_t((fw.fwFlags | OVDRV_FW_ALL_PACKED) & ~OVDRV_FW_STATE_KNOWN);
  fw.fwPercent = uint8_t(fw.fwNextBlock * 100 / total);
  return 2 + count * OVDRV_FIRMWARE_BLOCK_SIZE;
}

void OVDRV_ApplyTransferState(OVDRV_Link_t* link, const uint8_t data[OVDRV_TRANSFER_STATE_SIZE]) {
  OVDRV_TransferState_t& state = link->rx.transfer;
  state.heldBlocks = OVDRV_Get16(data);
  state.blockCount = OVDRV_Get16(data + 2);
  std::memcpy(state.imageDigest, data + 4, 16);
  std::memcpy(state.receivedDigest, data + 20, 16);

  OVDRV_FirmwareTransfer_t& fw = link->fw;
  fw.fwFlags |= OVDRV_FW_STATE_KNOWN;
  fw.fwPercent = 0;
  OVDRV_FirmwareHeader_t header{};
  if (!ImageIntact(link, &header)) {
    fw.fwFlags &= ~(OVDRV_FW_MISMATCH | OVDRV_FW_STATE_KNOWN);
    fw.fwNextBlock = 0;
    return;
  }
  fw.fwFlags &= ~OVDRV_FW_MISMATCH;
  const uint32_t held = state.heldBlocks;
  fw.fwNextBlock = held;
  if (held == 0) return;

  const uint32_t total = header.blockCount + 1;
  // A controller claiming more blocks than the image has cannot hold this image.
  if (state.blockCount != header.blockCount || held > total ||
      std::memcmp(state.imageDigest, header.imageDigest, 16) != 0)
    return Mismatch(fw);
  if (held == 1) return;

  const uint8_t* image = fw.fwImage + OVDRV_FIRMWARE_HEADER_SIZE;
  const size_t length = size_t(held - 1) * OVDRV_FIRMWARE_BLOCK_SIZE;
  uint8_t digest[OVDRV_MD5_SIZE];
  if (held - 1 == header.blockCount)
    OVDRV_Md5Digest(image, length, digest);
  else
    OVDRV_Md5Running(image, length, digest);
  if (std::memcmp(digest, state.receivedDigest, 16) != 0) return Mismatch(fw);
  fw.fwPercent = uint8_t(held * 100 / total);
}
