#pragma once
// Replaces a file as a whole: the new content goes to a temporary file in the
// target's own directory, is flushed to the disk, and is then renamed over the
// target. A crash or a full disk at any point leaves either the old file or
// the complete new one, never a cut-off file under the target's name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/native_file.h"

namespace orvanta {

class AtomicFile {
 public:
  // Creates the temporary file next to `target`. Check IsOpen(): when the
  // temporary file cannot be created the target cannot be written either;
  // nor can a target whose name the system cannot hold (EINVAL, see
  // CheckNameOfFileToWrite).
  // A shared file that replaces another keeps that file's permissions; an
  // owner-only file is always its owner's alone (it may hold a secret).
  explicit AtomicFile(std::filesystem::path target, platform::FileAccess access = platform::FileAccess::kShared);
  // An uncommitted temporary file is removed; the target stays untouched.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  // Appends bytes. After the first failure every further call fails too and
  // Commit refuses, so a caller may check once at the end.
  bool Write(const void* data, size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  // Flushes, closes and renames the temporary file over the target.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  // The first error met (creation, writing, flushing or renaming).
  std::error_code Error() const { return error_; }
  const std::filesystem::path& Target() const { return target_; }

 private:
  void Fail(int errnum);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  platform::NativeFile file_;
  std::error_code error_;
};

// Whether writing a file failed before anything was written (the file could
// not be created) or while writing it: the two are reported differently.
enum class WriteOutcome { kWritten, kNotCreated, kWriteFailed };

// Writes a whole file atomically in one call.
WriteOutcome WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                 std::error_code* error = nullptr,
                                 platform::FileAccess access = platform::FileAccess::kShared);

}  // namespace orvanta
