// Why a port cannot be opened on Windows: an exclusive open of the COM device
// tells a missing port from one that another program holds (the system
// answers "access denied" for a port open elsewhere; it does not say which
// program has it).
#include <windows.h>

#include "link/serial/port_access.h"
#include "link/serial/serial_device.h"
#include "platform/win32/wide_text.h"

namespace orvanta {

PortAccessDiagnosis DiagnosePortAccess(const std::string& portName) {
  PortAccessDiagnosis d;
  d.path = SerialDevicePath(portName);
  const std::wstring name = orvanta::platform::WideFromUtf8(d.path);
  const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return d;
  }
  switch (const DWORD error = GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST: d.problem = PortProblem::kMissing; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: d.problem = PortProblem::kBusy; break;
    default:
      d.problem = PortProblem::kOther;
      d.systemError = orvanta::platform::ErrnoFromWindowsError(error);
      break;
  }
  return d;
}

}  // namespace orvanta
