#include "fileio/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace orvanta {
namespace {

// A name that cannot collide with a profile or another writer's temporary
// file: hidden, process id plus a per-process counter.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const std::string name = ".orvanta-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1) + attempt) + ".tmp";
  return target.parent_path() / name;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryNameFor(target_, attempt);
    // 0666 before the umask: the same permissions a plain create would give.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      // A file being replaced keeps its permissions.
      struct stat old {};
      if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
      return;
    }
    if (errno != EEXIST) break;
  }
  Fail(errno);
  temporary_.clear();
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Fail(int errnum) {
  if (!error_) error_ = std::error_code(errnum, std::generic_category());
}

bool AtomicFile::Write(const void* data, size_t size) {
  if (fd_ < 0 || error_) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    if (written == 0) {
      Fail(ENOSPC);
      return false;
    }
    bytes += written;
    size -= size_t(written);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0 || error_) {
    Abandon();
    return false;
  }
  if (::fsync(fd_) != 0) Fail(errno);
  if (::close(fd_) != 0) Fail(errno);
  fd_ = -1;
  if (!error_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  if (error_) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  // Makes the rename itself durable; a failure here no longer endangers data.
  const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void AtomicFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

WriteOutcome WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                 std::error_code* error) {
  AtomicFile file(target);
  WriteOutcome outcome = WriteOutcome::kWritten;
  if (!file.IsOpen()) {
    outcome = WriteOutcome::kNotCreated;
  } else if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
    outcome = WriteOutcome::kWriteFailed;
  }
  if (error) *error = file.Error();
  return outcome;
}

}  // namespace orvanta
