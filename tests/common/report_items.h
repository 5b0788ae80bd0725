#pragma once
// Reply items of a scripted controller for report downloads: a status that
// shows the given ring pointers, and a report block whose records are told
// apart by their time (one minute per ring index from `kFirstReportTime`).
#include <cstdint>
#include <vector>

#include "diagnostics/status.h"
#include "diagnostics/status_encoder.h"
#include "link/codec/report_encoder.h"
#include "link/commands.h"
#include "link/wire_fields.h"

namespace testutil {

// The helpers speak the program's own names.
using namespace orvanta;
using ItemBytes = std::vector<uint8_t>;

// 2024-05-01 08:00:00 UTC in controller seconds.
inline constexpr uint32_t kFirstReportTime = 718272000u;

inline uint32_t ReportTimeAt(uint32_t ringIndex) { return kFirstReportTime + 60 * ringIndex; }

inline ItemBytes StatusItem(uint16_t readPointer, uint16_t writePointer) {
  ControllerStatus status{};
  status.navValid = true;  // else the navigation bytes, pointers included, are all 0xFF
  status.readPointer = readPointer;
  status.writePointer = writePointer;
  ItemBytes item(1 + 128);
  item[0] = 0x80 | kCodeStatus;
  item.resize(1 + EncodeStatus(status, item.data() + 1, item.size() - 1));
  return item;
}

// `count` reports from ring index `first` on, with a valid time and fix;
// `*sent` receives how many of them the block holds.
inline ItemBytes BlockItem(uint16_t first, size_t count, uint16_t unread, size_t* sent = nullptr) {
  std::vector<WireRecord> records(count);
  for (size_t i = 0; i < count; ++i) {
    records[i].time = ReportTimeAt(uint32_t((first + i) % kReportRingSize));
    records[i].a = 3;         // 3D fix
    records[i].b = 1u << 4;   // time valid
  }
  // The reply: the unread count, then the compressed block.
  ItemBytes item(3 + 1000);
  item[0] = 0x80 | kCodeReportBlock;
  Put16(&item[1], unread);
  const EncodedBlock block =
      EncodeReportBlock(records.data(), count, first, BlockEncoding{}, item.data() + 3, item.size() - 3);
  item.resize(3 + block.bytes);
  if (sent) *sent = block.records;
  return item;
}

}  // namespace testutil
