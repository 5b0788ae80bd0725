#pragma once
// The controller's report memory: a ring of 29124 slots with a read pointer
// (oldest unread report) and a write pointer (slot of the next report).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "diagnostics/status.h"
#include "link/codec/wire_record.h"

namespace orvanta::sim {

constexpr uint32_t kRingSize = kReportRingSize;

// Where a report request starts: the slot and how many reports follow it up
// to the write pointer.
struct ReportRange {
  uint16_t first = 0;
  uint32_t count = 0;
};

class ReportRing {
 public:
  ReportRing() : slots_(kRingSize) {}

  // Empties the ring with both pointers at `slot`.
  void Reset(uint16_t slot) {
    read_ = write_ = uint16_t(slot % kRingSize);
    held_ = 0;
  }

  // Stores a report in the slot of the write pointer. When the ring is full
  // the oldest report is overwritten; the read pointer moves on with it when
  // it pointed there, so unread reports are never more than the ring tells.
  void Append(const WireRecord& record);

  uint16_t ReadPointer() const { return read_; }
  uint16_t WritePointer() const { return write_; }
  uint32_t Held() const { return held_; }
  uint16_t Oldest() const { return uint16_t((write_ + kRingSize - held_) % kRingSize); }
  uint16_t UnreadCount() const { return uint16_t((write_ + kRingSize - read_) % kRingSize); }
  // Sets the read pointer (request code 13); 0xFFFF marks everything read.
  void SetReadPointer(uint16_t index);

  const WireRecord& At(uint16_t slot) const { return slots_[slot % kRingSize]; }
  // Up to `count` reports from `slot` on, in storage order.
  std::vector<WireRecord> Copy(uint16_t slot, uint32_t count) const;
  // The newest `count` reports (at most those held), oldest first.
  std::vector<WireRecord> Newest(uint32_t count) const;

  // Interprets the start index of a report-block request. The program sends
  // slots of the ring (0..29123); this controller also takes what a program
  // computing without the ring could send: values of 32768 and above as
  // negative (that many back from the write pointer stands for count =
  // write pointer - value), 29124 to 32767 as run past the ring's end, which
  // wrap. A start before the oldest report held begins at the oldest. `last`
  // other than 0xFFFF ends the range at that slot.
  ReportRange Resolve(uint16_t start, uint16_t last = 0xFFFF) const;

 private:
  std::vector<WireRecord> slots_;
  uint16_t read_ = 0;
  uint16_t write_ = 0;
  uint32_t held_ = 0;
};

}  // namespace orvanta::sim
