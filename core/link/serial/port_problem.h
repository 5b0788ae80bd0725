#pragma once
// Why a serial port did not open, as a kind the user is told about, and how
// each system's error of the open maps onto it. The mappings are pure, so
// both builds test them.
#include <cstdint>

namespace orvanta {

enum class PortProblem {
  kNone,        // the port can be opened now
  kMissing,     // no such device
  kPermission,  // the user may not open it
  kBusy,        // another program has it open
  kNotSerial,   // it opens, but it is no serial port: a file, a console, the null device
  kOther,
};

// What a failed open met: the kind, and for kOther the errno value of the
// failure (on Windows the closest errno value to the system's error).
struct PortOpenError {
  PortProblem problem = PortProblem::kNone;
  int systemError = 0;
};

// An errno value of open(2) on a device path (Linux).
PortProblem PortProblemOfErrno(int error);

// The Windows error codes an open of a COM port meets (winerror.h's
// ERROR_... values, by number, so that the mapping builds on Linux too; the
// Windows build checks them against the system's header).
namespace windows_error {
inline constexpr uint32_t kInvalidFunction = 1;
inline constexpr uint32_t kFileNotFound = 2;
inline constexpr uint32_t kPathNotFound = 3;
inline constexpr uint32_t kAccessDenied = 5;
inline constexpr uint32_t kBadUnit = 20;
inline constexpr uint32_t kGenFailure = 31;
inline constexpr uint32_t kSharingViolation = 32;
inline constexpr uint32_t kLockViolation = 33;
inline constexpr uint32_t kNotSupported = 50;
inline constexpr uint32_t kBadNetPath = 53;
inline constexpr uint32_t kDevNotExist = 55;
inline constexpr uint32_t kInvalidName = 123;
inline constexpr uint32_t kBadPathName = 161;
inline constexpr uint32_t kBusy = 170;
inline constexpr uint32_t kNoSuchDevice = 433;
inline constexpr uint32_t kDeviceNotConnected = 1167;
inline constexpr uint32_t kDeviceInUse = 2404;
}  // namespace windows_error

// A GetLastError() value of CreateFile on a COM port (Windows). A port that
// another program holds answers "access denied" or "sharing violation"
// (Wine: "lock violation"), never "not found".
PortProblem PortProblemOfWindowsError(uint32_t error);

}  // namespace orvanta
