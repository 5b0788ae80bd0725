#include "fileio/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <string>

#include "fileio/windows_file_name.h"

namespace orvanta {
namespace {

// A name that cannot collide with a profile or another writer's temporary
// file: hidden, process id plus a per-process counter.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const std::string name = ".orvanta-" + std::to_string(platform::CurrentProcessId()) + "-" +
                           std::to_string(counter.fetch_add(1) + attempt) + ".tmp";
  return target.parent_path() / name;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& target) {
  // A bare file name has an empty parent path, which does not name a directory to sync.
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, platform::FileAccess access) : target_(std::move(target)) {
  // A name the system cannot hold would be renamed into a device (Windows:
  // "CON.txt") or under another name ("a.txt." is "a.txt"): nothing is made.
  if (!CheckNameOfFileToWrite(target_).ok()) {
    Fail(EINVAL);
    return;
  }
  int error = 0;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryNameFor(target_, attempt);
    if (file_.CreateNew(temporary_, &error, access)) {
      // A file being replaced keeps its permissions, unless they would let
      // others read a secret.
      if (access == platform::FileAccess::kShared) file_.CopyPermissionsFrom(target_);
      return;
    }
    if (error != EEXIST) break;
  }
  Fail(error);
  temporary_.clear();
}

AtomicFile::~AtomicFile() { Abandon(); }

void AtomicFile::Fail(int errnum) {
  if (!error_) error_ = std::error_code(errnum, std::generic_category());
}

bool AtomicFile::Write(const void* data, size_t size) {
  if (!file_.IsOpen() || error_) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    int error = 0;
    const long written = file_.Write(bytes, size, &error);
    if (written < 0) {
      Fail(error);
      return false;
    }
    // Zero bytes without an error counts as a full disk; going on could repeat the same write
    // without end.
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
  if (!file_.IsOpen() || error_) {
    Abandon();
    return false;
  }
  int error = 0;
  if (!file_.Flush(&error)) Fail(error);
  // Closed even after a failed flush, and before the rename, which Windows can refuse for a file
  // still open.
  if (!file_.Close(&error)) Fail(error);
  if (!error_ && !platform::RenameOver(temporary_, target_, &error)) Fail(error);
  if (error_) {
    platform::RemoveFile(temporary_, nullptr);
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  // Makes the rename itself durable; a failure here no longer endangers data.
  platform::SyncDirectory(DirectoryOf(target_));
  return true;
}

void AtomicFile::Abandon() {
  file_.Close();
  if (!temporary_.empty()) {
    platform::RemoveFile(temporary_, nullptr);
    temporary_.clear();
  }
}

WriteOutcome WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                 std::error_code* error, platform::FileAccess access) {
  AtomicFile file(target, access);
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
