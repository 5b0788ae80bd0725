#pragma once
// Why a serial port could not be opened, in the user's terms and with the
// fix: no such device; no permission (the group that owns the device and how
// to join it); the port held by another program; a name that is no serial
// port.
#include <QString>
#include <string>

#include "link/serial/port_problem.h"

namespace orvanta::gui {

// The reason the last open of `portName` ("COMn" or a device path) failed,
// from the error that open met (ControllerSession::LastOpenError).
QString PortFailureText(const std::string& portName, const PortOpenError& error);

// The notice of a port that failed or vanished: a known cause in its own
// words, otherwise "Выбранный COM-порт не найден или занят." with the
// system's error.
QString PortFailureNotice(const std::string& portName, const PortOpenError& error);

}  // namespace orvanta::gui
