/*
 * Reads a file in pieces of up to 8192 bytes after checking the opened file's kind and size. The
 * streaming form does the work, and the form that returns the whole text wraps it and collects the
 * pieces. Failures become a FileReadStatus, from which DescribeFileReadError makes the user's
 * message.
 */
#include "fileio/bounded_file.h"

#include <cerrno>
#include <cstring>

#include "platform/native_file.h"
#include "text/user_language.h"

namespace orvanta {
namespace {

FileReadStatus Failure(FileReadError error, uint64_t limit, int systemError = 0) {
  return FileReadStatus{error, limit, systemError};
}

FileReadError OpenError(int error) {
  // ENOTDIR means that a part of the path is not a directory, so no such file can exist.
  if (error == ENOENT || error == ENOTDIR) return FileReadError::kMissing;
  if (error == EACCES || error == EPERM) return FileReadError::kAccessDenied;
  if (error == ENXIO || error == EISDIR) return FileReadError::kNotRegular;
  return FileReadError::kReadFailed;
}

}  // namespace

FileReadStatus ReadBoundedFile(const std::filesystem::path& path, uint64_t maxBytes,
                               const std::function<bool(std::string_view chunk)>& onChunk) {
  // Non-blocking, so that opening a FIFO without a writer returns at once.
  platform::NativeFile file;
  int error = 0;
  if (!file.OpenForReading(path, /*nonBlocking=*/true, &error)) return Failure(OpenError(error), maxBytes, error);
  platform::NativeFileInfo info;
  // Asks the open file and not the path, so that the checks and the reads concern the same file
  // even if the name is reused meanwhile.
  if (!file.Describe(&info, &error)) return Failure(FileReadError::kReadFailed, maxBytes, error);
  if (!info.regular) return Failure(FileReadError::kNotRegular, maxBytes);
  if (info.size > maxBytes) return Failure(FileReadError::kTooLarge, maxBytes);
  FileReadStatus status{FileReadError::kNone, maxBytes, 0};
  uint64_t total = 0;
  char buffer[8192];
  for (;;) {
    const long count = file.Read(buffer, sizeof buffer, &error);
    if (count < 0) {
      status = Failure(FileReadError::kReadFailed, maxBytes, error);
      break;
    }
    if (count == 0) break;
    // Counted before the piece is handed on, so onChunk never gets more than maxBytes in total.
    // With a bound of 10000 and a file that grew to 12000, full reads pass on 8192 bytes, and the
    // second piece ends in kTooLarge.
    total += uint64_t(count);
    if (total > maxBytes) {  // it grew while being read
      status = Failure(FileReadError::kTooLarge, maxBytes);
      break;
    }
    if (!onChunk(std::string_view(buffer, size_t(count)))) break;
  }
  return status;
}

FileReadStatus ReadBoundedFile(const std::filesystem::path& path, uint64_t maxBytes, std::string* content) {
  std::string text;
  const FileReadStatus status = ReadBoundedFile(path, maxBytes, [&text](std::string_view chunk) {
    text.append(chunk);
    return true;
  });
  // A null content is allowed and turns the call into a test of whether the file can be read.
  if (status.ok() && content) *content = std::move(text);
  return status;
}

std::string DescribeFileReadError(const FileReadStatus& status) {
  using orvanta::text::UserFormat;
  using orvanta::text::UserText;
  switch (status.error) {
    case FileReadError::kNone: return {};
    case FileReadError::kMissing: return UserText(OV_TEXT("файл не найден"));
    case FileReadError::kAccessDenied: return UserText(OV_TEXT("нет прав на чтение файла"));
    case FileReadError::kNotRegular: return UserText(OV_TEXT("это не обычный файл (папка, канал или устройство)"));
    case FileReadError::kTooLarge:
      return UserFormat(OV_TEXT("файл больше %s байт: слишком велик для файла этого вида"),
                        std::to_string(status.limit).c_str());
    case FileReadError::kReadFailed:
      // Without an errno there is no cause to name, and the plain sentence below is used.
      if (status.systemError) return UserFormat(OV_TEXT("ошибка чтения файла: %s"), std::strerror(status.systemError));
      return UserText(OV_TEXT("ошибка чтения файла"));
  }
  return {};
}

}  // namespace orvanta
