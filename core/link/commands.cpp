#include "link/commands.h"

#include <cstring>

#include "config/wire_blocks.h"

uint16_t OVDRV_WrapReportIndex(int32_t index) {
  index %= int32_t(OVDRV_REPORT_RING_SIZE);
  if (index < 0) index += OVDRV_REPORT_RING_SIZE;
  return uint16_t(index);
}

bool OVDRV_IsCallableNumber(const char* digits) {
  const size_t n = strnlen(digits, OVDRV_PHONE_TEXT_MAX + 1);
  if (n < 7 || n > OVDRV_PHONE_TEXT_MAX) return false;
  size_t firstSignificant = n;
  for (size_t i = 0; i < n; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
    if (digits[i] != '0' && firstSignificant == n) firstSignificant = i;
  }
  return n - firstSignificant >= 7;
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

void OVDRV_NumberToBcd(const char* digits, uint8_t out[8]) {
  std::memset(out, 0xFF, 8);
  const size_t n = strnlen(digits, OVDRV_PHONE_TEXT_MAX);
  for (size_t i = 0; i < n; ++i) {
    const size_t pos = 16 - n + i;  // nibble position, high nibble of byte pos / 2 when even
    const uint8_t digit = uint8_t(digits[i] - '0');
    uint8_t& byte = out[pos / 2];
    byte = pos % 2 == 0 ? uint8_t((byte & 0x0F) | digit << 4) : uint8_t((byte & 0xF0) | digit);
  }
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
