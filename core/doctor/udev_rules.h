#pragma once
// What the machine's udev rules tell ModemManager about a USB device.
#include <string>

#include "doctor/system_view.h"

namespace orvanta::doctor {

// The rules file the advice names for the program's own rules.
inline constexpr const char* kOwnUdevRulesFile = "/etc/udev/rules.d/99-orvanta.rules";

// Whether a rule of /etc/udev/rules.d, /usr/lib/udev/rules.d or
// /lib/udev/rules.d sets ENV{ID_MM_DEVICE_IGNORE}="1" for the device with
// these ids. A rule without ids counts only in /etc (the packages' rules set
// it in sections that other lines restrict).
bool UdevKeepsModemManagerAway(const SystemView& view, const std::string& vendorId, const std::string& productId);

// The rule line that keeps ModemManager away from the device with these ids.
std::string ModemManagerIgnoreRule(const std::string& vendorId, const std::string& productId);

}  // namespace orvanta::doctor
