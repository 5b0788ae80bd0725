#pragma once
// Why a serial port cannot be opened, told in the user's terms: the device
// does not exist, the user may not open it (with the group that owns it and
// how to join that group), another program holds it (which one, when the
// system tells), or it is no serial port. The command line shows it on the
// line after "Выбранный COM-порт не найден или занят."; the windows show a
// known cause in place of that line.
#include <string>

#include "link/serial/port_problem.h"

namespace orvanta {

struct PortAccessDiagnosis {
  PortProblem problem = PortProblem::kNone;
  std::string path;     // the device path looked at
  std::string group;    // kPermission: the group owning the device, when known
  long pid = 0;         // kBusy: a process holding it, 0 when not known
  std::string process;  // ... and its name
  int systemError = 0;  // kOther: errno of the failed open
};

// Looks at the port now ("COMn" or a device path): opens it as the serial
// device does, and tells why that fails.
PortAccessDiagnosis DiagnosePortAccess(const std::string& portName);

// The failure an open of `portName` met, with what the system adds: the
// group owning the device (no permission), the process holding it (busy).
// The port is not opened again.
PortAccessDiagnosis ExplainPortOpenError(const std::string& portName, const PortOpenError& error);

// The reason as one or two sentences (UTF-8, in the user's language); empty
// for kNone.
std::string PortAccessReasonText(const PortAccessDiagnosis& diagnosis);

// Why the open of `portName` failed with `error`; empty when the cause is not
// known (kNone).
std::string PortOpenFailureReason(const std::string& portName, const PortOpenError& error);

// What the user is told of a port that failed: the reason alone when its
// cause is known (missing, busy, no permission, no serial port), otherwise
// "Выбранный COM-порт не найден или занят." with the system's error, if any,
// on the next line.
std::string PortFailureNotice(const std::string& portName, const PortOpenError& error);

}  // namespace orvanta
