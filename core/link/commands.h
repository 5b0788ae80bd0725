#pragma once
// The controller's thirty request codes: mask bits, packing priority, the
// request parameters the caller fills, and the places reply items are stored.
#include <cstddef>
#include <cstdint>

#include "config/devcfg.h"
#include "diagnostics/status.h"
#include "link/aes.h"
#include "link/codec/report_point.h"

namespace orvanta {

constexpr int kCodeCount = 30;

// Mask bit of each request code (the same bit marks its reply flag).
constexpr int CodeBit(int code) {
  constexpr int bits[kCodeCount] = {2,  3,  4,  5,  7,  8,  6,  20, 9,  18, 10, 11, 12, 1,  13,
                                          14, 27, 19, 15, 16, 28, 29, 0,  17, 21, 22, 23, 24, 25, 26};
  return bits[code];
}
constexpr uint32_t CodeMask(int code) { return 1u << CodeBit(code); }

// Request codes by name.
enum : int {
  kCodeWriteNetwork = 0,
  kCodeWriteEvents = 1,
  kCodeReadNetwork = 2,
  kCodeReadEvents = 3,
  kCodeStatus = 4,
  kCodeOutputs = 5,
  kCodeTestCall = 6,
  kCodePlainReports = 7,
  kCodeReportBlock = 8,
  kCodeFirmwareBlocks = 9,
  kCodeFirmwareState = 10,
  kCodeSetKey = 11,
  kCodeSetId = 12,
  kCodeDeleteReports = 13,
  kCode14 = 14,
  kCodeBatteryOff = 15,
  kCodeMemory = 16,
  kCodeMelody = 17,
  kCodeStats = 18,
  kCodeResetStats = 19,
  kCodeTableA = 20,
  kCodeTableB = 21,
  kCode22 = 22,
  kCodeLog = 23,
  kCode24 = 24,
  kCodeSuspendGprs = 25,
  kCodeWriteServer = 26,
  kCodeReadServer = 27,
  kCode28 = 28,
  kCode29 = 29,
};

// Masks the program's operations use.
constexpr uint32_t kMaskConfigRead = CodeMask(kCodeReadNetwork) | CodeMask(kCodeReadEvents);
constexpr uint32_t kMaskConfigWrite = CodeMask(kCodeWriteNetwork) | CodeMask(kCodeWriteEvents);
constexpr uint32_t kMaskStatus = CodeMask(kCodeStatus);
static_assert(kMaskConfigRead == 0x30 && kMaskConfigWrite == 0x0C && kMaskStatus == 0x80);
constexpr uint32_t kFlagChallenge = 1u << 30; // reply flag of a received challenge
constexpr uint32_t kMaskAnswer = 1u << 31;    // request the authorization answer

// Mask bits in the order their items are packed; bit 20 (code 7) is never packed.
constexpr int kPackOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 23, 24, 25, 26, 18, 27, 28, 29, 19, 21, 22};

// Report ring of the controller.
constexpr uint16_t kNoReportLimit = 0xFFFF;
// `index` + `offset` within the ring of kReportRingSize places.
uint16_t WrapReportIndex(int32_t index);

// Code 5 output commands.
constexpr uint8_t kOutputUnchanged = 2;

constexpr size_t kPhoneTextMax = 16;
constexpr size_t kMemoryBlockMax = 1024;
constexpr size_t kTableEntriesMax = 256;
constexpr size_t kLogRecordsMax = 16;
constexpr size_t kCode24Data = 8;

// Request parameters: the caller fills what its codes need before a transaction.
struct RequestParameters {
  uint16_t reportLast;   // 8, 13: kNoReportLimit or the last index
  uint16_t reportFirst;  // 8
  int16_t reportShift;   // 13
  uint8_t reportMode;    // 8
  char phoneNumber[kPhoneTextMax + 1];  // 6: digits without "+", cleared when refused
  bool phoneIntl;        // 6: entered with a leading "+"
  bool counterReset;     // 5
  uint8_t outputCmd[5];  // 5: per output; kOutputUnchanged leaves it
  uint8_t newKey[kKeySize];  // 11
  uint16_t newId;        // 12
  uint8_t melody;        // 17: 0-99
  uint8_t volume;        // 17
  uint32_t value32;      // 19: statistics counters to reset
  uint8_t memPage;       // 16
  uint32_t memAddress;   // 16: 24 bits
  uint16_t memLength;    // 16
  uint8_t code24Data[kCode24Data];  // 24: the bytes after the leading 2
  DeviceConfig config; // 0, 1, 26: the record to write (a copy, never dangling)
};

// Reply of code 16.
struct MemoryBlock {
  uint8_t page;
  uint32_t address;
  uint16_t length;  // bytes stored in `data`
  uint8_t data[kMemoryBlockMax];
};

// Replies of codes 20 (4-byte entries) and 21 (5-byte entries).
struct EntryTable {
  uint8_t header[10];  // the length field, three words and the entry count, as received
  uint16_t count;      // entry count as reported
  uint16_t stored;     // entries kept (at most kTableEntriesMax)
  uint8_t entries[kTableEntriesMax][5];
};

// One 15-byte record of code 23.
struct LogRecord {
  uint16_t number;  // 12 bits
  uint8_t flags;    // the three top bits of byte 0, right-aligned
  uint32_t seconds;
  ControllerTime time;
  uint8_t data[8];
  bool valid;       // CRC-8 over the 15 bytes is 0
};

struct LogRecords {
  uint8_t count;     // as reported
  uint8_t selector;  // sent back with the next code-23 request
  uint8_t stored;    // records kept (at most kLogRecordsMax)
  LogRecord records[kLogRecordsMax];
};

// Code 10: the controller's firmware transfer state.
struct TransferState {
  uint16_t heldBlocks;  // R, header block included
  uint16_t blockCount;  // the controller's N
  uint8_t imageDigest[16];
  uint8_t receivedDigest[16];
};

// Places the reply readers fill.
struct ReceivedData {
  uint8_t version[4];  // identity: from a challenge or the status block
  DeviceConfig config;
  ControllerStatus status;
  ControllerStats stats;
  ReportStore reports;
  MemoryBlock memory;
  EntryTable tableA;
  EntryTable tableB;
  LogRecords log;
  TransferState transfer;
};

// Parameter bytes of a request item after its code byte; -1 for code 9,
// whose size follows from its count byte, and code 7, which has no request.
int RequestParameterSize(int code);

// Code 6: checks a number entered by the user ("+" allowed in front) and
// puts it into the request parameters. The digits must be 7 to 16, with at
// least 7 from the first non-zero one on.
bool IsCallableNumber(const char* digits);
bool SetCallNumber(RequestParameters* request, const char* text);

}  // namespace orvanta
