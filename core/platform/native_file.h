#pragma once
// A file of the operating system, reduced to what the program's readers and
// its atomic writer need. Errors are errno values (ENOENT, EACCES, EEXIST,
// ENOSPC, ...) on every platform, so callers decide on them in one way.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace orvanta::platform {

// Who may read a file the program creates. On POSIX systems kOwnerOnly is
// mode 0600 (a file that may hold a secret: profiles, the support bundle, the
// exchange log as text), kShared 0666 less the umask. On Windows the
// user's own folders are private already and both are the same.
enum class FileAccess { kShared, kOwnerOnly };

struct NativeFileInfo {
  bool regular = false;
  bool directory = false;
  uint64_t size = 0;
};

class NativeFile {
 public:
  NativeFile() = default;
  ~NativeFile() { Close(); }
  NativeFile(NativeFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }
  NativeFile& operator=(NativeFile&& other) noexcept;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // Opens an existing file for reading. `nonBlocking`: a FIFO or a device
  // without a writer cannot hold the open up.
  bool OpenForReading(const std::filesystem::path& path, bool nonBlocking, int* error);
  // Creates a file that must not exist yet (EEXIST when it does), for writing.
  bool CreateNew(const std::filesystem::path& path, int* error, FileAccess access = FileAccess::kShared);
  // Opens a file for writing from its start, creating it when missing and
  // emptying it otherwise. kOwnerOnly also takes the other users' access
  // away from an existing regular file.
  bool CreateOrTruncate(const std::filesystem::path& path, FileAccess access, int* error);
  bool IsOpen() const { return handle_ != kClosed; }

  // What kind of file is open, and its size.
  bool Describe(NativeFileInfo* info, int* error) const;
  // Bytes read (0 at the end), or -1 with `error`. Interrupted reads are retried.
  long Read(void* buffer, size_t capacity, int* error);
  // Bytes written, or -1 with `error`. Interrupted writes are retried.
  long Write(const void* data, size_t size, int* error);
  // Flushes what was written to the disk.
  bool Flush(int* error);
  // Gives the file the permissions of `model` when that exists (a replaced
  // file keeps its permissions); nothing where files carry none.
  void CopyPermissionsFrom(const std::filesystem::path& model);
  // Closes the file; false with `error` when the system reports a failure.
  bool Close(int* error = nullptr);

 private:
  static constexpr intptr_t kClosed = -1;
  intptr_t handle_ = kClosed;  // a file descriptor or a Windows handle
};

// Renames `source` over `target`, replacing it in one step.
bool RenameOver(const std::filesystem::path& source, const std::filesystem::path& target, int* error);
// Makes a rename in `directory` durable where the system needs that (best effort).
void SyncDirectory(const std::filesystem::path& directory);
// Creates `directory` and its missing parents; the directory itself is made
// accessible to its owner alone (POSIX mode 0700), the parents as usual. An
// existing directory is left as it is. False with `error` on failure.
bool CreatePrivateDirectory(const std::filesystem::path& directory, int* error);
// Removes a file; ENOENT when it was not there.
bool RemoveFile(const std::filesystem::path& path, int* error);
// Whether a regular file may be read by other users than its owner (a
// secret kept in it is then not the owner's alone). Linux: the group and
// other read bits; Windows: no such bits, false.
bool OthersMayRead(const std::filesystem::path& path);
// The running process's id, for names no other process picks.
unsigned long CurrentProcessId();

}  // namespace orvanta::platform
