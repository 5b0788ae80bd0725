#include "fileio/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvanta {
namespace {

FileReadStatus Failure(FileReadError error, uint64_t limit, int systemError = 0) {
  return FileReadStatus{error, limit, systemError};
}

FileReadError OpenError(int error) {
  if (error == ENOENT || error == ENOTDIR) return FileReadError::kMissing;
  if (error == EACCES || error == EPERM) return FileReadError::kAccessDenied;
  if (error == ENXIO || error == EISDIR) return FileReadError::kNotRegular;
  return FileReadError::kReadFailed;
}

}  // namespace

FileReadStatus ReadBoundedFile(const std::filesystem::path& path, uint64_t maxBytes,
                               const std::function<bool(std::string_view chunk)>& onChunk) {
  // Non-blocking, so that opening a FIFO without a writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failure(OpenError(errno), maxBytes, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure(FileReadError::kReadFailed, maxBytes, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Failure(FileReadError::kNotRegular, maxBytes);
  }
  if (uint64_t(info.st_size) > maxBytes) {
    ::close(fd);
    return Failure(FileReadError::kTooLarge, maxBytes);
  }
  FileReadStatus status{FileReadError::kNone, maxBytes, 0};
  uint64_t total = 0;
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      status = Failure(FileReadError::kReadFailed, maxBytes, errno);
      break;
    }
    if (count == 0) break;
    total += uint64_t(count);
    if (total > maxBytes) {  // it grew while being read
      status = Failure(FileReadError::kTooLarge, maxBytes);
      break;
    }
    if (!onChunk(std::string_view(buffer, size_t(count)))) break;
  }
  ::close(fd);
  return status;
}

FileReadStatus ReadBoundedFile(const std::filesystem::path& path, uint64_t maxBytes, std::string* content) {
  std::string text;
  const FileReadStatus status = ReadBoundedFile(path, maxBytes, [&text](std::string_view chunk) {
    text.append(chunk);
    return true;
  });
  if (status.ok() && content) *content = std::move(text);
  return status;
}

std::string DescribeFileReadError(const FileReadStatus& status) {
  switch (status.error) {
    case FileReadError::kNone: return {};
    case FileReadError::kMissing: return "файл не найден";
    case FileReadError::kAccessDenied: return "нет прав на чтение файла";
    case FileReadError::kNotRegular: return "это не обычный файл (папка, канал или устройство)";
    case FileReadError::kTooLarge:
      return "файл больше " + std::to_string(status.limit) + " байт: слишком велик для файла этого вида";
    case FileReadError::kReadFailed:
      return std::string("ошибка чтения файла") +
             (status.systemError ? std::string(": ") + std::strerror(status.systemError) : std::string());
  }
  return {};
}

}  // namespace orvanta
