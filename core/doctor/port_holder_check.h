#pragma once
// Whether another process holds a serial port open, and which one.
#include <string>

#include "doctor/finding.h"
#include "doctor/system_view.h"
#include "link/serial/port_access.h"

namespace orvanta::doctor {

// `devicePath` is the machine's path of the device ("/dev/ttyUSB0"), links
// resolved. The processes are found through /proc; `opened` (the real
// machine's open of the port, null otherwise) also tells of a holder /proc
// does not show this user.
Finding CheckPortHolder(const SystemView& view, const std::string& devicePath, const PortAccessDiagnosis* opened);

}  // namespace orvanta::doctor
