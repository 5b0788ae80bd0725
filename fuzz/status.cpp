// Status and statistics blocks as the reply dispatcher hands them over: any
// bytes, any available length.
#include <cstdlib>
#include <cstring>

#include "diagnostics/status.h"

using namespace orvanta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ControllerStatus status;
  std::memset(&status, 0, sizeof status);
  const size_t statusEnd = DecodeStatus(&status, data, size);
  if (statusEnd > size) std::abort();
  if (statusEnd != 0) {
    // Texts always stay terminated within their arrays.
    if (!std::memchr(status.imei, 0, sizeof status.imei) ||
        !std::memchr(status.simNumber, 0, sizeof status.simNumber) ||
        !std::memchr(status.modelText, 0, sizeof status.modelText)) {
      std::abort();
    }
    if (status.unreadCount >= kReportRingSize && status.writePointer < kReportRingSize &&
        status.readPointer < kReportRingSize) {
      std::abort();
    }
  }

  ControllerStats stats;
  std::memset(&stats, 0, sizeof stats);
  const size_t statsEnd = DecodeStats(&stats, data, size);
  if (statsEnd > size) std::abort();
  return 0;
}
