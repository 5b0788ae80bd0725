#pragma once
// The serial ports present on this machine, for the front ends' port lists.
#include <filesystem>
#include <string>
#include <vector>

struct SerialPortInfo {
  std::string path;         // device path, e.g. /dev/ttyUSB0
  std::string stablePath;   // its /dev/serial/by-id link, when there is one
  std::string description;  // USB manufacturer and product, when known
};

// Ports from /sys/class/tty (devices with a driver, without the empty
// legacy UART slots) with their USB description, sorted by path. The roots
// can be replaced for tests.
std::vector<SerialPortInfo> ListSerialPorts(const std::filesystem::path& sysClassTty = "/sys/class/tty",
                                            const std::filesystem::path& devRoot = "/dev");
