#include "profiles/profile_file.h"

#include <cstring>

#include "platform/native_file.h"

namespace orvanta {

bool ReadProfileFile(const std::filesystem::path& path, OVDRV_DevCfg_t* record) {
  platform::NativeFile file;
  if (!file.OpenForReading(path, /*nonBlocking=*/true, nullptr)) return false;
  platform::NativeFileInfo info;
  uint8_t bytes[sizeof(OVDRV_DevCfg_t)];
  size_t have = 0;
  bool ok = file.Describe(&info, nullptr) && info.regular && info.size == sizeof bytes;
  while (ok && have < sizeof bytes) {
    const long count = file.Read(bytes + have, sizeof bytes - have, nullptr);
    if (count <= 0) ok = false;
    else have += size_t(count);
  }
  file.Close();
  if (ok) std::memcpy(record, bytes, sizeof bytes);
  return ok;
}

WriteOutcome WriteProfileFile(const std::filesystem::path& path, const OVDRV_DevCfg_t& record,
                              std::error_code* error) {
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(&record), sizeof record), error);
}

}  // namespace orvanta
