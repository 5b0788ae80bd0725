#pragma once
// Splitting an opened request payload into its items: the code byte and that
// code's parameters. The reading stops at the end marker 0xFF, at a byte with
// the high bit set or above the last code, at a code whose request layout is
// unknown (7), and at an item longer than what remains.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvanta::sim {

struct RequestItem {
  int code = 0;
  const uint8_t* params = nullptr;
  size_t size = 0;  // parameter bytes
};

std::vector<RequestItem> SplitRequest(const uint8_t* payload, size_t length);

}  // namespace orvanta::sim
