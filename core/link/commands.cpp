/*
 * Stateless helpers for preparing requests: they wrap report indices into the ring, check and
 * store the number for a test call, and give the parameter length of each code.
 */
#include "link/commands.h"

#include <cstring>
#include <string_view>

#include "config/text_fields.h"
#include "config/wire_blocks.h"

namespace orvanta {

uint16_t WrapReportIndex(int32_t index) {
  // The C++ remainder keeps the sign of the dividend, so -1 stays -1 and needs one ring size added
  // to become the last place.
  index %= int32_t(kReportRingSize);
  if (index < 0) index += kReportRingSize;
  return uint16_t(index);
}

// Measures at most 17 characters, so text longer than 16 still shows as too long instead of being
// cut to a valid number.
bool IsCallableNumber(const char* digits) {
  // The rules of a phone number in the configuration, which may also be empty.
  const std::string_view number(digits, strnlen(digits, kPhoneTextMax + 1));
  return !number.empty() && CheckPhone(number);
}

bool SetCallNumber(RequestParameters* request, const char* text) {
  const bool intl = text[0] == '+';
  const char* digits = intl ? text + 1 : text;
  if (!IsCallableNumber(digits)) return false;
  // Clearing the whole field first leaves no tail digits of a longer earlier number.
  std::memset(request->phoneNumber, 0, sizeof request->phoneNumber);
  std::memcpy(request->phoneNumber, digits, std::strlen(digits));
  request->phoneIntl = intl;
  return true;
}

int RequestParameterSize(int code) {
  switch (code) {
    case kCodeWriteNetwork: return int(kNetworkBlockSize);
    case kCodeWriteEvents: return int(kEventsBlockSize);
    case kCodeOutputs: return 2;
    case kCodeTestCall: return 9;
    case kCodeReportBlock: return 5;
    case kCodeSetKey: return int(kKeySize);
    case kCodeSetId: return 2;
    case kCodeDeleteReports: return 2;
    case kCodeMemory: return 6;
    case kCodeMelody: return 2;
    case kCodeResetStats: return 4;
    case kCodeTableA: return 4;
    case kCodeTableB: return 4;
    case kCodeLog: return 1;
    case kCode24: return int(1 + kCode24Data);
    case kCodeWriteServer: return int(kServerBlockSize);
    case kCodePlainReports:
    case kCodeFirmwareBlocks: return -1;
    default: return 0;
  }
}

}  // namespace orvanta
