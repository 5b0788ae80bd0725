#include "link/commands.h"

#include <cstring>
#include <string_view>

#include "config/text_fields.h"
#include "config/wire_blocks.h"

uint16_t OVDRV_WrapReportIndex(int32_t index) {
  index %= int32_t(OVDRV_REPORT_RING_SIZE);
  if (index < 0) index += OVDRV_REPORT_RING_SIZE;
  return uint16_t(index);
}

bool OVDRV_IsCallableNumber(const char* digits) {
  // The rules of a phone number in the configuration, which may also be empty.
  const std::string_view number(digits, strnlen(digits, OVDRV_PHONE_TEXT_MAX + 1));
  return !number.empty() && CheckPhone(number);
}

bool OVDRV_SetCallNumber(OVDRV_Request_t* request, const char* text) {
  const bool intl = text[0] == '+';
  const char* digits = intl ? text + 1 : text;
  if (!OVDRV_IsCallableNumber(digits)) return false;
  std::memset(request->phoneNumber, 0, sizeof request->phoneNumber);
  std::memcpy(request->phoneNumber, digits, std::strlen(digits));
  request->phoneIntl = intl;
  return true;
}

int OVDRV_RequestParameterSize(int code) {
  switch (code) {
    case OVDRV_CODE_WRITE_NETWORK: return int(OVDRV_NETWORK_BLOCK_SIZE);
    case OVDRV_CODE_WRITE_EVENTS: return int(OVDRV_EVENTS_BLOCK_SIZE);
    case OVDRV_CODE_OUTPUTS: return 2;
    case OVDRV_CODE_TEST_CALL: return 9;
    case OVDRV_CODE_REPORT_BLOCK: return 5;
    case OVDRV_CODE_SET_KEY: return int(OVDRV_KEY_SIZE);
    case OVDRV_CODE_SET_ID: return 2;
    case OVDRV_CODE_DELETE_REPORTS: return 2;
    case OVDRV_CODE_MEMORY: return 6;
    case OVDRV_CODE_MELODY: return 2;
    case OVDRV_CODE_RESET_STATS: return 4;
    case OVDRV_CODE_TABLE_A: return 4;
    case OVDRV_CODE_TABLE_B: return 4;
    case OVDRV_CODE_LOG: return 1;
    case OVDRV_CODE_24: return int(1 + OVDRV_CODE24_DATA);
    case OVDRV_CODE_WRITE_SERVER: return int(OVDRV_SERVER_BLOCK_SIZE);
    case OVDRV_CODE_PLAIN_REPORTS:
    case OVDRV_CODE_FIRMWARE_BLOCKS: return -1;
    default: return 0;
  }
}
