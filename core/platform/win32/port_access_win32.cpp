// Why a port cannot be opened on Windows: the open the serial device makes
// tells a missing port from one that another program holds (the system
// answers "access denied" for a port open elsewhere; it does not say which
// program has it) and from a name that is no serial port.
#include <windows.h>

#include "link/serial/port_access.h"
#include "link/serial/serial_device.h"
#include "platform/win32/com_port_open.h"

namespace orvanta {

PortAccessDiagnosis ExplainPortOpenError(const std::string& portName, const PortOpenError& error) {
  PortAccessDiagnosis d;
  d.path = SerialDevicePath(portName);
  d.problem = error.problem;
  if (error.problem == PortProblem::kOther) d.systemError = error.systemError;
  return d;
}

PortAccessDiagnosis DiagnosePortAccess(const std::string& portName) {
  PortOpenError error;
  const HANDLE h = orvanta::platform::OpenComPort(SerialDevicePath(portName), 0, &error);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return ExplainPortOpenError(portName, error);
}

}  // namespace orvanta
