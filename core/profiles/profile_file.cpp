#include "profiles/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvanta {

bool ReadProfileFile(const std::filesystem::path& path, OVDRV_DevCfg_t* record) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  uint8_t bytes[sizeof(OVDRV_DevCfg_t)];
  size_t have = 0;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == off_t(sizeof bytes);
  while (ok && have < sizeof bytes) {
    const ssize_t count = ::read(fd, bytes + have, sizeof bytes - have);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) ok = false;
    else have += size_t(count);
  }
  ::close(fd);
  if (ok) std::memcpy(record, bytes, sizeof bytes);
  return ok;
}

WriteOutcome WriteProfileFile(const std::filesystem::path& path, const OVDRV_DevCfg_t& record,
                              std::error_code* error) {
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(&record), sizeof record), error);
}

}  // namespace orvanta
