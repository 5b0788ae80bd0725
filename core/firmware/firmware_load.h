#pragma once
// Loading a firmware file the user named into the program's firmware buffer.
// The path is checked before it is opened: only a regular file of at most the
// buffer's size is read (a FIFO would block the reader, a longer file cannot
// be an image). The buffer is cleared first, so no byte of an older image is
// left behind whatever the outcome.
#include <cstdint>
#include <filesystem>

#include "firmware/firmware_buffer.h"

namespace orvanta {

enum class FirmwareFileLoad {
  Loaded,
  Missing,     // no such file, or it cannot be opened
  NotRegular,  // a directory, FIFO, device...
  TooLarge,    // more than kFirmwareBufferSize bytes
  ReadError,
};

struct FirmwareFileLoadResult {
  FirmwareFileLoad outcome = FirmwareFileLoad::Missing;
  uintmax_t fileSize = 0;  // when known (TooLarge among them)
};

FirmwareFileLoadResult LoadFirmwareForUpdate(const std::filesystem::path& path, FirmwareBuffer& buffer);

}  // namespace orvanta
