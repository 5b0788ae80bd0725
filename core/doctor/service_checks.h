#pragma once
// The system services that take USB serial adapters away from the program:
// ModemManager probing them as modems, brltty claiming them for a Braille
// display.
#include <vector>

#include "doctor/finding.h"
#include "doctor/system_view.h"
#include "doctor/usb_devices.h"

namespace orvanta::doctor {

// Whether ModemManager runs and may probe `adapters` (the USB devices of the
// serial ports): one problem per adapter no udev rule keeps it away from.
std::vector<Finding> CheckModemManager(const SystemView& view, const std::vector<UsbDevice>& adapters);

// Whether brltty is there and has claimed a USB serial adapter: an adapter
// chip present without a tty, and brltty installed, running or holding it.
std::vector<Finding> CheckBrltty(const SystemView& view);

}  // namespace orvanta::doctor
