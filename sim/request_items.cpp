#include "sim/request_items.h"

#include "config/wire_blocks.h"
#include "firmware/firmware_file.h"
#include "link/aes.h"
#include "link/commands.h"

namespace ovdrv::sim {
namespace {

constexpr long kUnknown = -1;

// Parameter bytes of a code; the firmware item's size follows from its count
// byte and is worked out by the caller.
long ParameterSize(int code) {
  switch (code) {
    case OVDRV_CODE_WRITE_NETWORK: return OVDRV_NETWORK_BLOCK_SIZE;
    case OVDRV_CODE_WRITE_EVENTS: return OVDRV_EVENTS_BLOCK_SIZE;
    case OVDRV_CODE_OUTPUTS: return 2;
    case OVDRV_CODE_TEST_CALL: return 9;
    case OVDRV_CODE_PLAIN_REPORTS: return kUnknown;
    case OVDRV_CODE_REPORT_BLOCK: return 5;
    case OVDRV_CODE_SET_KEY: return OVDRV_KEY_SIZE;
    case OVDRV_CODE_SET_ID: return 2;
    case OVDRV_CODE_DELETE_REPORTS: return 2;
    case OVDRV_CODE_MEMORY: return 6;
    case OVDRV_CODE_MELODY: return 2;
    case OVDRV_CODE_RESET_STATS: return 4;
    case OVDRV_CODE_TABLE_A: return 4;
    case OVDRV_CODE_TABLE_B: return 4;
    case OVDRV_CODE_LOG: return 1;
    case OVDRV_CODE_24: return 1 + OVDRV_CODE24_DATA;
    case OVDRV_CODE_WRITE_SERVER: return OVDRV_SERVER_BLOCK_SIZE;
    default: return 0;
  }
}

}  // namespace

std::vector<RequestItem> SplitRequest(const uint8_t* payload, size_t length) {
  std::vector<RequestItem> items;
  size_t at = 0;
  while (payload != nullptr && at < length) {
    const uint8_t code = payload[at];
    if (code >= OVDRV_CODE_COUNT) break;  // end marker, reply codes, unknown codes
    const size_t remaining = length - at - 1;
    size_t size = 0;
    if (code == OVDRV_CODE_FIRMWARE_BLOCKS) {
      if (remaining < 1) break;
      size = 1 + (size_t(payload[at + 1] & 0x7F) + 1) * OVDRV_FIRMWARE_BLOCK_SIZE;
    } else {
      const long fixed = ParameterSize(code);
      if (fixed == kUnknown) break;
      size = size_t(fixed);
    }
    if (size > remaining) break;
    items.push_back({code, payload + at + 1, size});
    at += 1 + size;
  }
  return items;
}

}  // namespace ovdrv::sim
