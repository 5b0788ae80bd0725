// Request items: the code byte followed by that code's parameters, big-endian.
#include <cstring>
#include <string_view>

#include "config/text_fields.h"
#include "config/wire_blocks.h"
#include "firmware/transfer.h"
#include "link/items.h"
#include "link/link.h"
#include "link/wire_fields.h"

namespace {
uint16_t OutputCommandWord(const OVDRV_Request_t& r) {
  uint16_t word = 0;
  for (int k = 0; k < 5; ++k) word = uint16_t(word | (r.outputCmd[k] & 3) << (2 * k));
  if (r.counterReset) word |= 1u << 14;
  return word;
}

void WriteParameters(OVDRV_Link_t* link, int code, uint8_t* p) {
  OVDRV_Request_t& r = link->request;
  switch (code) {
    case OVDRV_CODE_WRITE_NETWORK: EncodeNetworkBlock(r.config, p, OVDRV_NETWORK_BLOCK_SIZE); break;
    case OVDRV_CODE_WRITE_EVENTS: EncodeEventsBlock(r.config, p, OVDRV_EVENTS_BLOCK_SIZE); break;
    case OVDRV_CODE_WRITE_SERVER: EncodeServerBlock(r.config, p, OVDRV_SERVER_BLOCK_SIZE); break;
    case OVDRV_CODE_OUTPUTS: OVDRV_Put16(p, OutputCommandWord(r)); break;
    case OVDRV_CODE_TEST_CALL:
      p[0] = r.phoneIntl ? 0x80 : 0x00;
      // A callable number (checked before packing) as the 8 BCD bytes of a
      // configured phone number: right-aligned, leading nibbles 0xF.
      CheckPhone(std::string_view(r.phoneNumber, strnlen(r.phoneNumber, OVDRV_PHONE_TEXT_MAX)), p + 1);
      break;
    case OVDRV_CODE_REPORT_BLOCK:
      p = OVDRV_Put16(p, r.reportLast);
      p = OVDRV_Put16(p, r.reportFirst);
      *p = r.reportMode;
      break;
    case OVDRV_CODE_SET_KEY:
      std::memcpy(p, r.newKey, OVDRV_KEY_SIZE);
      // The controller will challenge with the new key next; the key trial
      // opens that challenge with this fallback key, without asking the user.
      std::memcpy(link->sec.fallbackKey, r.newKey, OVDRV_KEY_SIZE);
      break;
    case OVDRV_CODE_SET_ID: OVDRV_Put16(p, r.newId); break;
    case OVDRV_CODE_DELETE_REPORTS:
      OVDRV_Put16(p, r.reportLast == OVDRV_NO_REPORT_LIMIT ? OVDRV_NO_REPORT_LIMIT
                                                           : OVDRV_WrapReportIndex(int32_t(r.reportLast) + r.reportShift));
      break;
    case OVDRV_CODE_MEMORY:
      *p++ = r.memPage;
      p = OVDRV_Put24(p, r.memAddress);
      OVDRV_Put16(p, r.memLength);
      break;
    case OVDRV_CODE_MELODY:
      p[0] = r.melody;
      p[1] = r.volume;
      break;
    case OVDRV_CODE_RESET_STATS: OVDRV_Put32(p, r.value32); break;
    case OVDRV_CODE_TABLE_A: std::memcpy(p, link->rx.tableA.header + 6, 4); break;
    case OVDRV_CODE_TABLE_B: std::memcpy(p, link->rx.tableB.header + 6, 4); break;
    case OVDRV_CODE_LOG: *p = link->rx.log.selector; break;
    case OVDRV_CODE_24:
      p[0] = 2;
      std::memcpy(p + 1, r.code24Data, OVDRV_CODE24_DATA);
      break;
    default: break;
  }
}
}  // namespace

OVDRV_PackResult OVDRV_PackItem(OVDRV_Link_t* link, int code, uint8_t* dst, size_t used) {
  const size_t room = used < OVDRV_ITEM_BUDGET ? OVDRV_ITEM_BUDGET - used : 0;

  if (code == OVDRV_CODE_FIRMWARE_BLOCKS) {
    const size_t size = OVDRV_PackFirmwareItem(link, dst, room);
    return {size ? OVDRV_PackOutcome::Packed : OVDRV_PackOutcome::Declined, size};
  }
  if (code == OVDRV_CODE_TEST_CALL && !OVDRV_IsCallableNumber(link->request.phoneNumber)) {
    link->request.phoneNumber[0] = '\0';
    return {OVDRV_PackOutcome::Declined, 0};
  }
  const size_t size = 1 + size_t(OVDRV_RequestParameterSize(code));
  if (code == OVDRV_CODE_24 && room < size) return {OVDRV_PackOutcome::Declined, 0};
  if (size > room) return {OVDRV_PackOutcome::DoesNotFit, 0};

  dst[0] = uint8_t(code);
  WriteParameters(link, code, dst + 1);
  return {OVDRV_PackOutcome::Packed, size};
}
