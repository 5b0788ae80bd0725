#pragma once
// The link side of the firmware transfer: packing image blocks into request
// code 9 and taking in the controller's transfer state (reply code 10).
#include <cstddef>
#include <cstdint>

struct OVDRV_Link_t;

constexpr size_t OVDRV_TRANSFER_STATE_SIZE = 36;
// A frame carries at most this many 128-byte blocks.
constexpr uint32_t OVDRV_MAX_BLOCKS_PER_FRAME = 7;

// Writes the code-9 item (code byte, count byte, blocks) at `dst` with `room`
// bytes left for items. Returns its size, or 0 when nothing is packed (image
// damaged, no transfer state yet, too little room, or every block sent).
size_t OVDRV_PackFirmwareItem(OVDRV_Link_t* link, uint8_t* dst, size_t room);

// Reads the 36-byte transfer state: where to resume, or to restart from
// block 0 when the controller's blocks do not match the image.
void OVDRV_ApplyTransferState(OVDRV_Link_t* link, const uint8_t data[OVDRV_TRANSFER_STATE_SIZE]);

// Blocks of the image in all, header included (N + 1); 0 when the image is damaged.
uint32_t OVDRV_FirmwareTotalBlocks(const OVDRV_Link_t* link);
