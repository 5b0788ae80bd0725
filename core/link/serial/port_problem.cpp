/*
 * Sorts the error numbers of a failed open into the few kinds a user is told about, with one
 * switch per system. In both, zero means no error and gives kNone, and a code without its own case
 * becomes kOther.
 */
#include "link/serial/port_problem.h"

#include <cerrno>

namespace orvanta {

PortProblem PortProblemOfErrno(int error) {
  switch (error) {
    case 0: return PortProblem::kNone;
    case ENOENT:
    case ENOTDIR:
    // ENXIO and ENODEV can come from a device node that exists with no hardware behind it; to the
    // user that port is missing too.
    case ENXIO:
    case ENODEV: return PortProblem::kMissing;
    case EACCES:
    case EPERM:
    case EROFS: return PortProblem::kPermission;
    case EBUSY: return PortProblem::kBusy;
    case EISDIR:
    case ENOTTY: return PortProblem::kNotSerial;
    default: return PortProblem::kOther;
  }
}

PortProblem PortProblemOfWindowsError(uint32_t error) {
  switch (error) {
    case 0: return PortProblem::kNone;
    case windows_error::kFileNotFound:
    case windows_error::kPathNotFound:
    case windows_error::kBadUnit:
    case windows_error::kBadNetPath:
    case windows_error::kDevNotExist:
    case windows_error::kInvalidName:
    case windows_error::kBadPathName:
    case windows_error::kNoSuchDevice:
    case windows_error::kDeviceNotConnected: return PortProblem::kMissing;
    // Windows opens a COM port for one program at a time: "access denied" is
    // the port held elsewhere, not a missing right.
    case windows_error::kAccessDenied:
    case windows_error::kSharingViolation:
    case windows_error::kLockViolation:
    case windows_error::kBusy:
    case windows_error::kDeviceInUse: return PortProblem::kBusy;
    case windows_error::kInvalidFunction:
    case windows_error::kNotSupported: return PortProblem::kNotSerial;
    // kGenFailure (31) has no case above, so it ends here as kOther.
    default: return PortProblem::kOther;
  }
}

}  // namespace orvanta
