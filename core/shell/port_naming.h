#pragma once
// How the program names serial ports to the user and in its settings: the
// name a technician knows ("ttyUSB0", "COM3"), the stable name saved in the
// settings (the /dev/serial/by-id link, which survives a replug as another
// ttyUSB number), and the port a typed entry means.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial/port_list.h"

namespace orvanta {

// "COMn" stays as it is; a link (a /dev/serial/by-id name) shows as the
// device it points to ("ttyUSB0") when it resolves, else as its own file
// name; any other path without its "/dev/" prefix ("ttyACM0", "pts/3").
// `devices` is the system's device folder (the tests give one of their own).
std::string PortDisplayName(const std::string& portName, const std::filesystem::path& devices = "/dev");

// The name to save for the device `path`: its /dev/serial/by-id link when it
// has one that no other listed port shares, else `path` itself.
std::string StablePortName(const std::string& path, const std::vector<SerialPortInfo>& ports);

// The port a typed entry means: "com3" -> "COM3", a bare device name
// ("ttyUSB0") -> the system's device path ("/dev/ttyUSB0"; "\\.\CNCA0" on
// Windows), a path as typed; surrounding blanks dropped. Empty for an empty
// entry.
std::string PortNameFromEntry(std::string_view typed);

// Whether two port names lead to the same device ("/dev/ttyUSB0" and its
// /dev/serial/by-id link; "COM1" and "/dev/ttyS0"; on Windows "COM3" and
// "\\.\COM3").
bool SamePort(const std::string& a, const std::string& b);

// The text of a port list entry: the short device name and, when known, the
// USB description ("ttyUSB0 - FTDI FT232R USB UART").
std::string PortEntryText(const SerialPortInfo& port);

}  // namespace orvanta
