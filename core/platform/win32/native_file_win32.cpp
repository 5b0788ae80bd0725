// Files through Windows handles and wide path names.
#include <windows.h>

#include <cerrno>

#include "platform/native_file.h"
#include "platform/win32/wide_text.h"

namespace orvanta::platform {

int ErrnoFromWindowsError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return EIO;
  }
}

namespace {
void SetLastErrorTo(int* error) {
  if (error) *error = ErrnoFromWindowsError(GetLastError());
}
HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
}  // namespace

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    other.handle_ = kClosed;
  }
  return *this;
}

bool NativeFile::OpenForReading(const std::filesystem::path& path, bool /*nonBlocking*/, int* error) {
  Close();
  // Other programs may read, write and even rename the file meanwhile, as on
  // Linux. Opening a pipe or device by name never waits for a writer here.
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetLastErrorTo(error);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  return true;
}

// The access rights a new file gets are inherited from its folder: the
// user's own folders are private, so FileAccess makes no difference here.
bool NativeFile::CreateNew(const std::filesystem::path& path, int* error, FileAccess) {
  Close();
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetLastErrorTo(error);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  return true;
}

bool NativeFile::CreateOrTruncate(const std::filesystem::path& path, FileAccess, int* error) {
  Close();
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetLastErrorTo(error);
    return false;
  }
  handle_ = reinterpret_cast<intptr_t>(h);
  return true;
}

bool NativeFile::Describe(NativeFileInfo* kind, int* error) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(Handle(handle_), &info)) {
    SetLastErrorTo(error);
    return false;
  }
  kind->directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  kind->regular = !kind->directory && GetFileType(Handle(handle_)) == FILE_TYPE_DISK;
  kind->size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return true;
}

long NativeFile::Read(void* buffer, size_t capacity, int* error) {
  DWORD count = 0;
  const DWORD want = capacity > 0x40000000u ? 0x40000000u : DWORD(capacity);
  if (!ReadFile(Handle(handle_), buffer, want, &count, nullptr)) {
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;  // the writer is gone: the end
    SetLastErrorTo(error);
    return -1;
  }
  return long(count);
}

long NativeFile::Write(const void* data, size_t size, int* error) {
  DWORD count = 0;
  const DWORD want = size > 0x40000000u ? 0x40000000u : DWORD(size);
  if (!WriteFile(Handle(handle_), data, want, &count, nullptr)) {
    SetLastErrorTo(error);
    return -1;
  }
  return long(count);
}

bool NativeFile::Flush(int* error) {
  if (FlushFileBuffers(Handle(handle_))) return true;
  SetLastErrorTo(error);
  return false;
}

void NativeFile::CopyPermissionsFrom(const std::filesystem::path&) {
  // A new file takes the folder's inherited access rights, as the replaced
  // file did; there are no mode bits to carry over.
}

bool NativeFile::Close(int* error) {
  if (!IsOpen()) return true;
  const BOOL closed = CloseHandle(Handle(handle_));
  handle_ = kClosed;
  if (closed) return true;
  SetLastErrorTo(error);
  return false;
}

bool RenameOver(const std::filesystem::path& source, const std::filesystem::path& target, int* error) {
  // A plain rename refuses an existing target on Windows; this replaces it in
  // one step and returns only once the move is on the disk.
  if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  SetLastErrorTo(error);
  return false;
}

void SyncDirectory(const std::filesystem::path&) {
  // MOVEFILE_WRITE_THROUGH made the rename durable already.
}

// A new folder inherits its parent's access rights: under the user's own
// application-data folder, private to the user.
bool CreatePrivateDirectory(const std::filesystem::path& directory, int* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(directory, ec)) return true;
  std::filesystem::create_directories(directory, ec);
  if (!ec) return true;
  if (error) *error = ErrnoFromWindowsError(DWORD(ec.value()));
  return false;
}

bool RemoveFile(const std::filesystem::path& path, int* error) {
  if (DeleteFileW(path.c_str())) return true;
  SetLastErrorTo(error);
  return false;
}

bool OthersMayRead(const std::filesystem::path&) {
  // Files under the user's profile are the user's alone unless shared on
  // purpose; access lists are not judged here.
  return false;
}

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

}  // namespace orvanta::platform
