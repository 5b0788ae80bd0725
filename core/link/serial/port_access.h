#pragma once
// Why a serial port cannot be opened, told in the user's terms: the device
// does not exist, the user may not open it (with the group that owns it and
// how to join that group), or another program holds it (which one, when the
// system tells). The command line and the windows show it on the line after
// "Выбранный COM-порт не найден или занят.".
#include <string>

namespace orvanta {

enum class PortProblem {
  kNone,        // the port can be opened now
  kMissing,     // no such device
  kPermission,  // the user may not open it
  kBusy,        // another program has it open
  kOther,
};

struct PortAccessDiagnosis {
  PortProblem problem = PortProblem::kNone;
  std::string path;     // the device path looked at
  std::string group;    // kPermission: the group owning the device, when known
  long pid = 0;         // kBusy: a process holding it, 0 when not known
  std::string process;  // ... and its name
  int systemError = 0;  // kOther: errno of the failed open
};

// Looks at the port now ("COMn" or a device path): whether it exists, may be
// opened, and is held by another process.
PortAccessDiagnosis DiagnosePortAccess(const std::string& portName);

// The reason as one or two sentences (UTF-8, Russian); empty for kNone.
std::string PortAccessReasonText(const PortAccessDiagnosis& diagnosis);

// The reason `portName` cannot be opened now; empty when it can.
std::string PortOpenFailureReason(const std::string& portName);

}  // namespace orvanta
