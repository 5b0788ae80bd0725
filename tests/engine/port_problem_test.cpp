// How the errors of an open map onto what the user is told: a port that is
// not there, one another program holds, one the user may not open, and a
// name that is no serial port. Pure mappings: this file builds and runs on
// Linux and, cross-built, under Wine.
#include "link/serial/port_problem.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace orvanta;

namespace {

struct WindowsCase {
  uint32_t error;
  PortProblem problem;
};

TEST(PortProblem, WindowsErrorsOfAComPortOpen) {
  namespace e = windows_error;
  const WindowsCase cases[] = {
      {0, PortProblem::kNone},
      {e::kFileNotFound, PortProblem::kMissing},     // "COM9" with no such port
      {e::kPathNotFound, PortProblem::kMissing},
      {e::kBadUnit, PortProblem::kMissing},
      {e::kBadNetPath, PortProblem::kMissing},
      {e::kDevNotExist, PortProblem::kMissing},
      {e::kInvalidName, PortProblem::kMissing},      // a name no device can have
      {e::kBadPathName, PortProblem::kMissing},
      {e::kNoSuchDevice, PortProblem::kMissing},
      {e::kDeviceNotConnected, PortProblem::kMissing},
      {e::kAccessDenied, PortProblem::kBusy},        // Windows: the port is open in another program
      {e::kSharingViolation, PortProblem::kBusy},
      {e::kLockViolation, PortProblem::kBusy},       // Wine: the device is held exclusively
      {e::kBusy, PortProblem::kBusy},
      {e::kDeviceInUse, PortProblem::kBusy},
      {e::kInvalidFunction, PortProblem::kNotSerial},
      {e::kNotSupported, PortProblem::kNotSerial},
      {e::kGenFailure, PortProblem::kOther},         // the adapter's driver failed
      {1460, PortProblem::kOther},                   // ERROR_TIMEOUT: nothing the user can be told more of
  };
  for (const WindowsCase& c : cases) EXPECT_EQ(PortProblemOfWindowsError(c.error), c.problem) << "error " << c.error;
}

struct ErrnoCase {
  int error;
  PortProblem problem;
};

TEST(PortProblem, ErrnoValuesOfADeviceOpen) {
  const ErrnoCase cases[] = {
      {0, PortProblem::kNone},
      {ENOENT, PortProblem::kMissing},      {ENOTDIR, PortProblem::kMissing},
      {ENXIO, PortProblem::kMissing},       {ENODEV, PortProblem::kMissing},
      {EACCES, PortProblem::kPermission},   {EPERM, PortProblem::kPermission},
      {EROFS, PortProblem::kPermission},    {EBUSY, PortProblem::kBusy},
      {EISDIR, PortProblem::kNotSerial},    {ENOTTY, PortProblem::kNotSerial},
      {EIO, PortProblem::kOther},           {EMFILE, PortProblem::kOther},
  };
  for (const ErrnoCase& c : cases) EXPECT_EQ(PortProblemOfErrno(c.error), c.problem) << "errno " << c.error;
}

}  // namespace
