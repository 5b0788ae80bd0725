#pragma once
// Why a serial port could not be opened, in the user's terms and with the
// fix: no such device; no permission (the group that owns the device and how
// to join it); the port held by another program.
#include <QString>
#include <string>

namespace orvanta::gui {

// The reason for `portName` ("COMn" or a device path), the core's diagnosis
// of the device as it is now; asked after a failed open.
QString PortFailureText(const std::string& portName);

}  // namespace orvanta::gui
