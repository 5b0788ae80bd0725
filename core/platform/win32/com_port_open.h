#pragma once
// The open of a COM port for this program alone, shared by the serial device
// and the port diagnosis so that both tell the same causes apart.
#include <windows.h>

#include <string>

#include "link/serial/port_problem.h"

namespace orvanta::platform {

// Opens the device at `path` ("COM3", "\\.\COM12") without sharing and
// refuses what is no serial port: a Windows device name other than COMn
// ("NUL", "CON", "LPT1") without opening it, and anything that opens but has
// no communications state (a file, the null device); a COM port name that
// opens without a serial device behind it is missing. `flags` are
// CreateFile's (FILE_FLAG_OVERLAPPED for the device). The handle, or
// INVALID_HANDLE_VALUE with `error` set.
HANDLE OpenComPort(const std::string& path, DWORD flags, PortOpenError* error);

}  // namespace orvanta::platform
