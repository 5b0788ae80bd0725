#include "platform/win32/com_port_open.h"

#include <cerrno>
#include <string_view>

#include "fileio/windows_file_name.h"
#include "link/serial/serial_device.h"
#include "platform/win32/wide_text.h"

namespace orvanta::platform {

static_assert(windows_error::kInvalidFunction == ERROR_INVALID_FUNCTION);
static_assert(windows_error::kFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(windows_error::kPathNotFound == ERROR_PATH_NOT_FOUND);
static_assert(windows_error::kAccessDenied == ERROR_ACCESS_DENIED);
static_assert(windows_error::kBadUnit == ERROR_BAD_UNIT);
static_assert(windows_error::kGenFailure == ERROR_GEN_FAILURE);
static_assert(windows_error::kSharingViolation == ERROR_SHARING_VIOLATION);
static_assert(windows_error::kLockViolation == ERROR_LOCK_VIOLATION);
static_assert(windows_error::kNotSupported == ERROR_NOT_SUPPORTED);
static_assert(windows_error::kBadNetPath == ERROR_BAD_NETPATH);
static_assert(windows_error::kDevNotExist == ERROR_DEV_NOT_EXIST);
static_assert(windows_error::kInvalidName == ERROR_INVALID_NAME);
static_assert(windows_error::kBadPathName == ERROR_BAD_PATHNAME);
static_assert(windows_error::kBusy == ERROR_BUSY);
#ifdef ERROR_NO_SUCH_DEVICE  // the Windows SDK has it, mingw-w64 does not
static_assert(windows_error::kNoSuchDevice == ERROR_NO_SUCH_DEVICE);
#endif
static_assert(windows_error::kDeviceNotConnected == ERROR_DEVICE_NOT_CONNECTED);
static_assert(windows_error::kDeviceInUse == ERROR_DEVICE_IN_USE);

namespace {

constexpr std::string_view kDeviceNamespace = "\\\\.\\";

std::string_view WithoutNamespace(std::string_view path) {
  if (path.substr(0, kDeviceNamespace.size()) == kDeviceNamespace) path.remove_prefix(kDeviceNamespace.size());
  return path;
}

// "NUL", "\\.\CON", "lpt1": a device of Windows that is no COM port.
bool IsOtherWindowsDevice(std::string_view path) {
  path = WithoutNamespace(path);
  return IsWindowsDeviceName(path) && ComPortNumber(std::string(path)) == 0;
}

// "COM3", "\\.\COM12": the name of a COM port, which names no file.
bool IsComPortName(std::string_view path) { return ComPortNumber(std::string(WithoutNamespace(path))) > 0; }

}  // namespace

HANDLE OpenComPort(const std::string& path, DWORD flags, PortOpenError* error) {
  *error = {};
  if (IsOtherWindowsDevice(path)) {
    *error = {PortProblem::kNotSerial, ENOTTY};
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring name = WideFromUtf8(path);
  const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    *error = {PortProblemOfWindowsError(uint32_t(code)), ErrnoFromWindowsError(code)};
    return INVALID_HANDLE_VALUE;
  }
  DCB state{};
  state.DCBlength = sizeof state;
  if (GetFileType(h) != FILE_TYPE_CHAR || !GetCommState(h, &state)) {
    CloseHandle(h);
    // A COM port that opens without a serial device behind it has lost its
    // device (Wine opens the port of an adapter pulled out, and fails only
    // here); any other name is a file or a device that is no serial port.
    *error = IsComPortName(path) ? PortOpenError{PortProblem::kMissing, ENOENT} : PortOpenError{PortProblem::kNotSerial, ENOTTY};
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

}  // namespace orvanta::platform
