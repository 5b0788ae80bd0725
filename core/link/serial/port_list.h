#pragma once
// The serial ports present on this machine, for the front ends' port lists.
#include <string>
#include <vector>

namespace orvanta {

struct SerialPortInfo {
  std::string path;         // device path (/dev/ttyUSB0) or port name (COM3)
  std::string stablePath;   // its /dev/serial/by-id link, when there is one
  std::string description;  // USB manufacturer and product, or the driver's device name, when known
};

// Linux: ports from /sys/class/tty (devices with a driver, without the empty
// legacy UART slots) with their USB description. Windows: the "COMn" names
// of the registry's SERIALCOMM list. Sorted by path (COM ports by number).
std::vector<SerialPortInfo> ListSerialPorts();

}  // namespace orvanta
