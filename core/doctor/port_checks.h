#pragma once
// The check of this machine's serial ports before the program talks to the
// controller: the ports present, whether this user may open them, and what
// else may hold them. On Linux also the services that take USB serial
// adapters away (ModemManager, brltty); on Windows the ports and whether
// each opens.
#include <string>
#include <vector>

#include "doctor/finding.h"

namespace orvanta::doctor {

// `chosenPort` (a device path or "COMn"; empty for none): the port the
// program is to use, checked first of all for another program holding it.
std::vector<Finding> RunPortChecks(const std::string& chosenPort);

}  // namespace orvanta::doctor
