#pragma once
// The link side of the firmware transfer: packing image blocks into request
// code 9 and taking in the controller's transfer state (reply code 10).
#include <cstddef>
#include <cstdint>

namespace orvanta {

struct LinkContext;

constexpr size_t kTransferStateSize = 36;

// Writes the code-9 item (code byte, count byte, blocks) at `dst` with `room`
// bytes left for items. Returns its size, or 0 when nothing is packed (image
// damaged, no transfer state yet, too little room, or every block sent).
size_t PackFirmwareItem(LinkContext* link, uint8_t* dst, size_t room);

// Reads the 36-byte transfer state: where to resume, or to restart from
// block 0 when the controller's blocks do not match the image.
void ApplyTransferState(LinkContext* link, const uint8_t data[kTransferStateSize]);

}  // namespace orvanta
