/*
 * Screens a path by type and size before LoadFirmwareFile opens it, and maps that function's
 * result to the outcomes used here. Whatever happens, the buffer comes back at its full size,
 * holding either the whole file with its length or zeros with a length of 0.
 */
#include "firmware/firmware_load.h"

#include <algorithm>

namespace orvanta {

FirmwareFileLoadResult LoadFirmwareForUpdate(const std::filesystem::path& path, FirmwareBuffer& buffer) {
  buffer.bytes.assign(kFirmwareBufferSize, 0);
  buffer.loaded = 0;

  // Starts out as Missing, so a failed status or size query can return it as it stands.
  FirmwareFileLoadResult result;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return result;
  if (!std::filesystem::is_regular_file(status)) {
    result.outcome = FirmwareFileLoad::NotRegular;
    return result;
  }
  result.fileSize = std::filesystem::file_size(path, ec);
  if (ec) return result;
  if (result.fileSize > kFirmwareBufferSize) {
    result.outcome = FirmwareFileLoad::TooLarge;
    return result;
  }
  // The size can still change after the check above, so TooLarge remains possible here.
  switch (LoadFirmwareFile(path, buffer.bytes.data(), buffer.bytes.size(), &buffer.loaded)) {
    case FirmwareLoad::Ok: result.outcome = FirmwareFileLoad::Loaded; break;
    case FirmwareLoad::CannotOpen: result.outcome = FirmwareFileLoad::Missing; break;
    // The file grew between the size check and the reading.
    case FirmwareLoad::TooLarge: result.outcome = FirmwareFileLoad::TooLarge; break;
    case FirmwareLoad::ReadError: result.outcome = FirmwareFileLoad::ReadError; break;
  }
  if (result.outcome != FirmwareFileLoad::Loaded) {
    std::fill(buffer.bytes.begin(), buffer.bytes.end(), 0);
    buffer.loaded = 0;
  }
  return result;
}

}  // namespace orvanta
