#pragma once
// The controller's thirty request codes: mask bits, packing priority, the
// request parameters the caller fills, and the places reply items are stored.
#include <cstddef>
#include <cstdint>

#include "config/devcfg.h"
#include "diagnostics/status.h"
#include "link/aes.h"
#include "link/codec/report_point.h"

constexpr int OVDRV_CODE_COUNT = 30;

// Mask bit of each request code (the same bit marks its reply flag).
constexpr int OVDRV_CodeBit(int code) {
  constexpr int bits[OVDRV_CODE_COUNT] = {2,  3,  4,  5,  7,  8,  6,  20, 9,  18, 10, 11, 12, 1,  13,
                                          14, 27, 19, 15, 16, 28, 29, 0,  17, 21, 22, 23, 24, 25, 26};
  return bits[code];
}
constexpr uint32_t OVDRV_Mask(int code) { return 1u << OVDRV_CodeBit(code); }

// Request codes by name.
enum : int {
  OVDRV_CODE_WRITE_NETWORK = 0,
  OVDRV_CODE_WRITE_EVENTS = 1,
  OVDRV_CODE_READ_NETWORK = 2,
  OVDRV_CODE_READ_EVENTS = 3,
  OVDRV_CODE_STATUS = 4,
  OVDRV_CODE_OUTPUTS = 5,
  OVDRV_CODE_TEST_CALL = 6,
  OVDRV_CODE_PLAIN_REPORTS = 7,
  OVDRV_CODE_REPORT_BLOCK = 8,
  OVDRV_CODE_FIRMWARE_BLOCKS = 9,
  OVDRV_CODE_FIRMWARE_STATE = 10,
  OVDRV_CODE_SET_KEY = 11,
  OVDRV_CODE_SET_ID = 12,
  OVDRV_CODE_DELETE_REPORTS = 13,
  OVDRV_CODE_14 = 14,
  OVDRV_CODE_BATTERY_OFF = 15,
  OVDRV_CODE_MEMORY = 16,
  OVDRV_CODE_MELODY = 17,
  OVDRV_CODE_STATS = 18,
  OVDRV_CODE_RESET_STATS = 19,
  OVDRV_CODE_TABLE_A = 20,
  OVDRV_CODE_TABLE_B = 21,
  OVDRV_CODE_22 = 22,
  OVDRV_CODE_LOG = 23,
  OVDRV_CODE_24 = 24,
  OVDRV_CODE_SUSPEND_GPRS = 25,
  OVDRV_CODE_WRITE_SERVER = 26,
  OVDRV_CODE_READ_SERVER = 27,
  OVDRV_CODE_28 = 28,
  OVDRV_CODE_29 = 29,
};

// Masks the program's operations use.
constexpr uint32_t OVDRV_MASK_CONFIG_READ = OVDRV_Mask(OVDRV_CODE_READ_NETWORK) | OVDRV_Mask(OVDRV_CODE_READ_EVENTS);
constexpr uint32_t OVDRV_MASK_CONFIG_WRITE = OVDRV_Mask(OVDRV_CODE_WRITE_NETWORK) | OVDRV_Mask(OVDRV_CODE_WRITE_EVENTS);
constexpr uint32_t OVDRV_MASK_STATUS = OVDRV_Mask(OVDRV_CODE_STATUS);
static_assert(OVDRV_MASK_CONFIG_READ == 0x30 && OVDRV_MASK_CONFIG_WRITE == 0x0C && OVDRV_MASK_STATUS == 0x80);
constexpr uint32_t OVDRV_FLAG_CHALLENGE = 1u << 30; // reply flag of a received challenge
constexpr uint32_t OVDRV_MASK_ANSWER = 1u << 31;    // request the authorization answer

// Mask bits in the order their items are packed; bit 20 (code 7) is never packed.
constexpr int OVDRV_PACK_ORDER[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 23, 24, 25, 26, 18, 27, 28, 29, 19, 21, 22};

// Report ring of the controller.
constexpr uint16_t OVDRV_NO_REPORT_LIMIT = 0xFFFF;
// `index` + `offset` within the ring of OVDRV_REPORT_RING_SIZE places.
uint16_t OVDRV_WrapReportIndex(int32_t index);

// Code 5 output commands.
constexpr uint8_t OVDRV_OUTPUT_UNCHANGED = 2;

constexpr size_t OVDRV_PHONE_TEXT_MAX = 16;
constexpr size_t OVDRV_MEMORY_BLOCK_MAX = 1024;
constexpr size_t OVDRV_TABLE_ENTRIES_MAX = 256;
constexpr size_t OVDRV_LOG_RECORDS_MAX = 16;
constexpr size_t OVDRV_CODE24_DATA = 8;

// Request parameters: the caller fills what its codes need before a transaction.
struct OVDRV_Request_t {
  uint16_t reportLast;   // 8, 13: OVDRV_NO_REPORT_LIMIT or the last index
  uint16_t reportFirst;  // 8
  int16_t reportShift;   // 13
  uint8_t reportMode;    // 8
  char phoneNumber[OVDRV_PHONE_TEXT_MAX + 1];  // 6: digits without "+", cleared when refused
  bool phoneIntl;        // 6: entered with a leading "+"
  bool counterReset;     // 5
  uint8_t outputCmd[5];  // 5: per output; OVDRV_OUTPUT_UNCHANGED leaves it
  uint8_t newKey[OVDRV_KEY_SIZE];  // 11
  uint16_t newId;        // 12
  uint8_t melody;        // 17: 0-99
  uint8_t volume;        // 17
  uint32_t value32;      // 19: statistics counters to reset
  uint8_t memPage;       // 16
  uint32_t memAddress;   // 16: 24 bits
  uint16_t memLength;    // 16
  uint8_t code24Data[OVDRV_CODE24_DATA];  // 24: the bytes after the leading 2
  OVDRV_DevCfg_t config; // 0, 1, 26: the record to write (a copy, never dangling)
};

// Reply of code 16.
struct OVDRV_MemoryBlock_t {
  uint8_t page;
  uint32_t address;
  uint16_t length;  // bytes stored in `data`
  uint8_t data[OVDRV_MEMORY_BLOCK_MAX];
};

// Replies of codes 20 (4-byte entries) and 21 (5-byte entries).
struct OVDRV_Table_t {
  uint8_t header[10];  // the length field, three words and the entry count, as received
  uint16_t count;      // entry count as reported
  uint16_t stored;     // entries kept (at most OVDRV_TABLE_ENTRIES_MAX)
  uint8_t entries[OVDRV_TABLE_ENTRIES_MAX][5];
};

// One 15-byte record of code 23.
struct OVDRV_LogRecord_t {
  uint16_t number;  // 12 bits
  uint8_t flags;    // the three top bits of byte 0, right-aligned
  uint32_t seconds;
  OVDRV_Time_t time;
  uint8_t data[8];
  bool valid;       // CRC-8 over the 15 bytes is 0
};

struct OVDRV_LogRecords_t {
  uint8_t count;     // as reported
  uint8_t selector;  // sent back with the next code-23 request
  uint8_t stored;    // records kept (at most OVDRV_LOG_RECORDS_MAX)
  OVDRV_LogRecord_t records[OVDRV_LOG_RECORDS_MAX];
};

// Code 10: the controller's firmware transfer state.
struct OVDRV_TransferState_t {
  uint16_t heldBlocks;  // R, header block included
  uint16_t blockCount;  // the controller's N
  uint8_t imageDigest[16];
  uint8_t receivedDigest[16];
};

// Places the reply readers fill.
struct OVDRV_Received_t {
  uint8_t version[4];  // identity: from a challenge or the status block
  OVDRV_DevCfg_t config;
  OVDRV_Status_t status;
  OVDRV_Stats_t stats;
  OVDRV_ReportStore_t reports;
  OVDRV_MemoryBlock_t memory;
  OVDRV_Table_t tableA;
  OVDRV_Table_t tableB;
  OVDRV_LogRecords_t log;
  OVDRV_TransferState_t transfer;
};

// Parameter bytes of a request item after its code byte; -1 for code 9,
// whose size follows from its count byte, and code 7, which has no request.
int OVDRV_RequestParameterSize(int code);

// Code 6: checks a number entered by the user ("+" allowed in front) and
// puts it into the request parameters. The digits must be 7 to 16, with at
// least 7 from the first non-zero one on.
bool OVDRV_IsCallableNumber(const char* digits);
bool OVDRV_SetCallNumber(OVDRV_Request_t* request, const char* text);
