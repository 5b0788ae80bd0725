#pragma once
// The Linux port checks over a machine laid out under any root, so that
// tests can give them a machine of their own.
#include <string>
#include <vector>

#include "doctor/finding.h"
#include "doctor/system_view.h"
#include "link/serial/port_access.h"

namespace orvanta::doctor {

// This machine as this process sees it: the root "/", its user and groups,
// and a real open of the port.
SystemView CurrentSystemView();

// Every check, in the order a user reads them: the ports, the chosen port
// (or each port) for permission and holders, ModemManager, brltty, and
// whether others may read the profiles in the data directory.
std::vector<Finding> RunLinuxPortChecks(const SystemView& view, const std::string& chosenPort);

// Whether the user may open the device (its machine path, "/dev/ttyUSB0"):
// its owner, group and mode against the view's user and groups, the group to
// join and how when that would help. `opened` (the real open, null
// otherwise) has the last word: an ACL may grant what the mode does not.
Finding CheckPortPermission(const SystemView& view, const std::string& devicePath, const PortAccessDiagnosis* opened);

}  // namespace orvanta::doctor
