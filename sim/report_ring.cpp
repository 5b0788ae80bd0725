/*
 * Keeps the newest reports in a ring, tracking a write slot, a read slot and the number of filled
 * slots. Append() moves all three on. Newest() and Resolve() count back from the write pointer and
 * are bounded by held_, so they don't reach unfilled slots; Copy() has no such bound.
 */
#include "sim/report_ring.h"

#include <algorithm>

namespace orvanta::sim {

void ReportRing::Append(const WireRecord& record) {
  // Equal pointers mean nothing is unread, so kRingSize - 1 is the largest unread count; one more
  // would read as zero.
  const bool unreadFull = UnreadCount() == kRingSize - 1;
  slots_[write_] = record;
  write_ = uint16_t((write_ + 1) % kRingSize);
  held_ = std::min(held_ + 1, kRingSize);
  if (unreadFull) read_ = uint16_t((read_ + 1) % kRingSize);
}

void ReportRing::SetReadPointer(uint16_t index) {
  read_ = index == 0xFFFF ? write_ : uint16_t(index % kRingSize);
}

std::vector<WireRecord> ReportRing::Copy(uint16_t slot, uint32_t count) const {
  std::vector<WireRecord> out;
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) out.push_back(slots_[(slot + i) % kRingSize]);
  return out;
}

std::vector<WireRecord> ReportRing::Newest(uint32_t count) const {
  count = std::min(count, held_);
  return Copy(uint16_t((write_ + kRingSize - count) % kRingSize), count);
}

ReportRange ReportRing::Resolve(uint16_t start, uint16_t last) const {
  uint32_t back = 0;  // reports from the start up to the write pointer
  if (start >= 0x8000) {
    // With write_ at 5, a start of 65533 gives 8 reports back.
    back = uint32_t(write_ + 0x10000 - start);
  } else {
    const uint32_t slot = start % kRingSize;
    back = (write_ + kRingSize - slot) % kRingSize;
  }
  back = std::min(back, held_);
  ReportRange range;
  range.first = uint16_t((write_ + kRingSize - back) % kRingSize);
  range.count = back;
  if (last != 0xFFFF && last < kRingSize) {
    // The slot `last` is included: first 29120 and last 3 give 8 reports.
    const uint32_t upToLast = (last + kRingSize - range.first) % kRingSize + 1;
    range.count = std::min(range.count, upToLast);
  }
  return range;
}

}  // namespace orvanta::sim
