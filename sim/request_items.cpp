/*
 * Walks a request payload and cuts it into codes with their parameters, stopping at the first byte
 * or item it can't size. The items point into the payload, so that buffer must outlive them.
 */
#include "sim/request_items.h"

#include "firmware/firmware_file.h"
#include "link/commands.h"

namespace orvanta::sim {

std::vector<RequestItem> SplitRequest(const uint8_t* payload, size_t length) {
  std::vector<RequestItem> items;
  size_t at = 0;
  while (payload != nullptr && at < length) {
    const uint8_t code = payload[at];
    if (code >= kCodeCount) break;  // end marker, reply codes, unknown codes
    const size_t remaining = length - at - 1;
    size_t size = 0;
    if (code == kCodeFirmwareBlocks) {
      if (remaining < 1) break;
      // A count byte of 2 means three blocks, plus the count byte itself.
      size = 1 + (size_t(payload[at + 1] & 0x7F) + 1) * kFirmwareBlockSize;
    } else {
      const int fixed = RequestParameterSize(code);
      if (fixed < 0) break;
      size = size_t(fixed);
    }
    if (size > remaining) break;
    items.push_back({code, payload + at + 1, size});
    at += 1 + size;
  }
  return items;
}

}  // namespace orvanta::sim
