#pragma once
// The open of a serial device for this program alone, shared by the serial
// device and the port diagnosis so that both tell the same causes apart.
#include <string>

#include "link/serial/port_problem.h"

namespace orvanta::platform {

// Opens `path` non-blocking for reading and writing, refuses what is no
// serial port (a regular file, a pipe, a console or the controlling terminal)
// and a port another program holds (marked exclusive, or locked), then marks
// it exclusive and locks it. The descriptor, or -1 with `error` set.
int OpenPortExclusively(const std::string& path, PortOpenError* error);

// Lifts the exclusive mark and closes.
void ClosePort(int fd);

}  // namespace orvanta::platform
