// Reply items: the code with the high bit set, then that code's data. Each
// code implies its own length, so every code's layout is known here, also
// those the program never requests, to step over them.
#include <algorithm>
#include <cstring>

#include "config/wire_blocks.h"
#include "firmware/transfer.h"
#include "link/codec/report_codec.h"
#include "link/controller_time.h"
#include "link/crc.h"
#include "link/items.h"
#include "link/link.h"
#include "link/wire_fields.h"

namespace orvanta {

namespace {
// Readers return the size of the item's data, or kStop when the item does
// not fit in what remains of the payload (the reading ends there).
constexpr size_t kStop = SIZE_MAX;

// The core decoders report failure as 0.
size_t OrStop(size_t decoded) { return decoded == 0 ? kStop : decoded; }

// Items that begin with a result byte and a length counting the bytes after
// the length field. Returns the item's data size (result byte, length field
// and content), or kStop when the length runs past the payload. *content
// points at the bytes after the length field; *skip is set for a result
// above 1 (content not read, previous values kept).
size_t ResultItem(const uint8_t* d, size_t avail, size_t lengthBytes, const uint8_t** content, size_t* length,
                  bool* skip) {
  if (avail < 1 + lengthBytes) return kStop;
  *length = lengthBytes == 1 ? d[1] : Get16(d + 1);
  if (avail - 1 - lengthBytes < *length) return kStop;
  *content = d + 1 + lengthBytes;
  *skip = d[0] > 1;
  return 1 + lengthBytes + *length;
}

size_t ReadTable(EntryTable* table, const uint8_t* d, size_t avail, size_t entrySize) {
  const uint8_t* content = nullptr;
  size_t length = 0;
  bool skip = false;
  const size_t size = ResultItem(d, avail, 2, &content, &length, &skip);
  if (size == kStop || skip) return size;
  if (length < 8) return kStop;
  const uint16_t count = Get16(content + 6);
  const size_t entries = std::max<size_t>(count, 1);  // one empty entry when the count is 0
  if (length < 8 + entries * entrySize) return kStop;
  std::memcpy(table->header, d + 1, sizeof table->header);
  table->count = count;
  table->stored = uint16_t(std::min<size_t>(count, kTableEntriesMax));
  for (size_t i = 0; i < table->stored; ++i) std::memcpy(table->entries[i], content + 8 + i * entrySize, entrySize);
  return size;
}

void ReadLogRecord(const uint8_t* r, LogRecord* out) {
  out->valid = Crc8(r, 15) == 0;
  out->number = uint16_t((r[0] & 0x0F) << 8 | r[1]);
  out->flags = uint8_t(r[0] >> 5);
  out->seconds = Get32(r + 2);
  SecondsToTime(out->seconds, &out->time);
  std::memcpy(out->data, r + 6, 8);
}

size_t ReadLog(LogRecords* log, const uint8_t* d, size_t avail) {
  const uint8_t* content = nullptr;
  size_t length = 0;
  bool skip = false;
  const size_t size = ResultItem(d, avail, 2, &content, &length, &skip);
  if (size == kStop || skip) return size;
  if (length < 2) return kStop;
  const uint8_t count = content[0];
  const size_t records = std::max<size_t>(count, 1);  // one record when the count is 0
  if (length < 2 + records * 15) return kStop;
  log->count = count;
  log->selector = content[1];
  log->stored = uint8_t(std::min<size_t>(count, kLogRecordsMax));
  for (size_t i = 0; i < log->stored; ++i) ReadLogRecord(content + 2 + i * 15, &log->records[i]);
  return size;
}

size_t ReadMemory(MemoryBlock* memory, const uint8_t* d, size_t avail) {
  if (avail < 1) return kStop;
  const uint8_t page = d[0];
  if (page >= 16) {
    if (avail < 17) return kStop;
    memory->page = page;
    memory->address = 0;
    memory->length = 16;
    std::memcpy(memory->data, d + 1, 16);
    return 17;
  }
  if (avail < 6) return kStop;
  const uint16_t length = Get16(d + 4);
  if (avail - 6 < length) return kStop;
  memory->page = page;
  memory->address = Get24(d + 1);
  memory->length = uint16_t(std::min<size_t>(length, kMemoryBlockMax));
  std::memcpy(memory->data, d + 6, memory->length);
  return 6 + size_t(length);
}

size_t ReadStatus(LinkContext* link, const uint8_t* d, size_t avail) {
  const size_t size = OrStop(DecodeStatus(&link->rx.status, d, avail));
  if (size != kStop && d[0] <= 1) std::memcpy(link->rx.version, link->rx.status.version, 4);
  return size;
}

size_t ReadReportBlock(LinkContext* link, const uint8_t* d, size_t avail) {
  if (avail < 2) return kStop;
  const size_t block = OrStop(DecodeReportBlock(d + 2, avail - 2, &link->rx.reports));
  if (block == kStop) return kStop;
  link->rx.status.unreadCount = Get16(d);
  return 2 + block;
}

// Data size of the item of `code` at `d`, after storing it; kStop ends the reading.
size_t ReadData(LinkContext* link, int code, const uint8_t* d, size_t avail) {
  ReceivedData& rx = link->rx;
  switch (code) {
    case kCodeReadNetwork:
      return DecodeNetworkBlock(&rx.config, d, avail) ? kNetworkBlockSize : kStop;
    case kCodeReadEvents:
      return DecodeEventsBlock(&rx.config, d, avail) ? kEventsBlockSize : kStop;
    case kCodeReadServer:
      return DecodeServerBlock(&rx.config, d, avail) ? kServerBlockSize : kStop;
    case kCodeStatus: return ReadStatus(link, d, avail);
    case kCodeStats: return OrStop(DecodeStats(&rx.stats, d, avail));
    case kCodeTestCall:
      if (avail < 1) return kStop;
      link->linkStatus = uint8_t(d[0] ? link->linkStatus | kLinkCallResult
                                      : link->linkStatus & ~kLinkCallResult);
      return 1;
    case kCodePlainReports: return OrStop(DecodeReportRecords(d, avail, &rx.reports));
    case kCodeReportBlock: return ReadReportBlock(link, d, avail);
    case kCodeFirmwareState:
      if (avail < kTransferStateSize) return kStop;
      ApplyTransferState(link, d);
      return kTransferStateSize;
    case kCodeMemory: return ReadMemory(&rx.memory, d, avail);
    case kCodeTableA: return ReadTable(&rx.tableA, d, avail, 4);
    case kCodeTableB: return ReadTable(&rx.tableB, d, avail, 5);
    case kCodeLog: return ReadLog(&rx.log, d, avail);
    default: return 0;  // acknowledgements carry no data
  }
}

bool EndsReading(int code) {
  return code == kCodeDeleteReports || code == kCode24 || code == kCode29 || code >= 30;
}
}  // namespace

size_t ReadItem(LinkContext* link, const uint8_t* p, size_t remaining, int* flagBit) {
  *flagBit = -1;
  if (remaining == 0 || p[0] == 0xFF || !(p[0] & 0x80)) return 0;
  const int code = p[0] & 0x1F;
  if (EndsReading(code)) return 0;
  if (code == kCodePlainReports && remaining - 1 < 27) return 0;

  const size_t data = ReadData(link, code, p + 1, remaining - 1);
  if (data == kStop) return 0;
  *flagBit = CodeBit(code);
  return 1 + data;
}

}  // namespace orvanta
