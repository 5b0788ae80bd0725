#pragma once
// The program's firmware image buffer: 131072 bytes and how many of them the
// last loaded file filled. The main window owns one; the link context and the
// firmware update read it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/firmware_file.h"

namespace orvanta {

struct FirmwareBuffer {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kFirmwareBufferSize, 0);
  size_t loaded = 0;
};

}  // namespace orvanta
