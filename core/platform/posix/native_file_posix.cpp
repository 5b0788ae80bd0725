// Files through POSIX descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/native_file.h"

namespace orvanta::platform {
namespace {
// Callers that do not need the reason pass null.
void Set(int* error, int value) {
  if (error) *error = value;
}
int Fd(intptr_t handle) { return int(handle); }
// The umask can only take bits away, so an owner-only file never starts with access for the group
// or others.
mode_t CreationMode(FileAccess access) { return access == FileAccess::kOwnerOnly ? 0600 : 0666; }
}  // namespace

// The source is left closed, so one object alone closes the descriptor. Without the self-check,
// Close() would lose the file being assigned.
NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    other.handle_ = kClosed;
  }
  return *this;
}

bool NativeFile::OpenForReading(const std::filesystem::path& path, bool nonBlocking, int* error) {
  Close();
  // O_NONBLOCK lets a FIFO without a writer open at once instead of waiting for one. O_NOCTTY
  // keeps a terminal given as input from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (nonBlocking ? O_NONBLOCK : 0));
  if (fd < 0) {
    Set(error, errno);
    return false;
  }
  handle_ = fd;
  return true;
}

// O_EXCL makes an existing name fail with EEXIST, even a dangling symbolic link, so nothing
// already there is overwritten.
bool NativeFile::CreateNew(const std::filesystem::path& path, int* error, FileAccess access) {
  Close();
  // 0666 before the umask: the same permissions a plain create would give.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, CreationMode(access));
  if (fd < 0) {
    Set(error, errno);
    return false;
  }
  handle_ = fd;
  return true;
}

bool NativeFile::CreateOrTruncate(const std::filesystem::path& path, FileAccess access, int* error) {
  Close();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, CreationMode(access));
  if (fd < 0) {
    Set(error, errno);
    return false;
  }
  handle_ = fd;
  // The mode of open() holds only for a new file. A device or a FIFO named
  // as the output is never changed.
  struct stat info {};
  // An existing file keeps its old mode through open(), so it is narrowed here: 0644 has bits in
  // 077, and 0644 & 0700 leaves 0600.
  if (access == FileAccess::kOwnerOnly && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      (info.st_mode & 077) != 0)
    ::fchmod(fd, info.st_mode & 0700);
  return true;
}

// Asks about the open descriptor, not the path, so a rename in the meantime cannot change the
// answer. On failure `kind` is left untouched.
bool NativeFile::Describe(NativeFileInfo* kind, int* error) const {
  struct stat info {};
  if (::fstat(Fd(handle_), &info) != 0) {
    Set(error, errno);
    return false;
  }
  kind->regular = S_ISREG(info.st_mode);
  kind->directory = S_ISDIR(info.st_mode);
  kind->size = info.st_size < 0 ? 0 : uint64_t(info.st_size);
  return true;
}

// Returns 0 at the end of the file and -1 on error. A read interrupted by a signal before any data
// arrived is repeated.
long NativeFile::Read(void* buffer, size_t capacity, int* error) {
  for (;;) {
    const ssize_t count = ::read(Fd(handle_), buffer, capacity);
    if (count >= 0) return long(count);
    if (errno == EINTR) continue;
    Set(error, errno);
    return -1;
  }
}

// May return less than `size`; writing the remainder is up to the caller.
long NativeFile::Write(const void* data, size_t size, int* error) {
  for (;;) {
    const ssize_t count = ::write(Fd(handle_), data, size);
    if (count >= 0) return long(count);
    if (errno == EINTR) continue;
    Set(error, errno);
    return -1;
  }
}

bool NativeFile::Flush(int* error) {
  if (::fsync(Fd(handle_)) == 0) return true;
  Set(error, errno);
  return false;
}

void NativeFile::CopyPermissionsFrom(const std::filesystem::path& model) {
  struct stat old {};
  // The mask keeps the permission, set-id and sticky bits and drops the file type.
  if (IsOpen() && ::stat(model.c_str(), &old) == 0) ::fchmod(Fd(handle_), old.st_mode & 07777);
}

bool NativeFile::Close(int* error) {
  if (!IsOpen()) return true;
  const int result = ::close(Fd(handle_));
  // Cleared even when close() fails: Linux has released the descriptor by then, and a second close
  // could hit an unrelated file that got the same number.
  handle_ = kClosed;
  if (result == 0) return true;
  Set(error, errno);
  return false;
}

bool RenameOver(const std::filesystem::path& source, const std::filesystem::path& target, int* error) {
  if (::rename(source.c_str(), target.c_str()) == 0) return true;
  Set(error, errno);
  return false;
}

// A rename or a new name survives a power loss only once its directory is synced too. This is best
// effort and reports nothing.
void SyncDirectory(const std::filesystem::path& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Only the last directory gets mode 0700; missing parents get the default mode. A directory that
// already exists is accepted with the mode it has.
bool CreatePrivateDirectory(const std::filesystem::path& directory, int* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(directory, ec)) return true;
  if (directory.has_parent_path() && directory.parent_path() != directory) {
    std::filesystem::create_directories(directory.parent_path(), ec);
    if (ec) {
      Set(error, ec.value());
      return false;
    }
  }
  if (::mkdir(directory.c_str(), 0700) == 0) return true;
  const int mkdirError = errno;
  if (mkdirError == EEXIST && std::filesystem::is_directory(directory, ec)) return true;  // made meanwhile
  // EEXIST at this point means that something other than a directory holds the name.
  Set(error, mkdirError == EEXIST ? ENOTDIR : mkdirError);
  return false;
}

bool RemoveFile(const std::filesystem::path& path, int* error) {
  if (::unlink(path.c_str()) == 0) return true;
  Set(error, errno);
  return false;
}

// Either read bit is enough: 0640 gives true, 0600 false. A path that cannot be examined, or is
// not a regular file, gives false.
bool OthersMayRead(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IRGRP | S_IROTH));
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

}  // namespace orvanta::platform
