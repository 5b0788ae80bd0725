#pragma once
// The Linux port list under other roots than /sys/class/tty and /dev, so that
// tests can lay out a machine of their own.
#include <filesystem>
#include <vector>

#include "link/serial/port_list.h"

namespace orvanta {

std::vector<SerialPortInfo> ListSerialPorts(const std::filesystem::path& sysClassTty,
                                            const std::filesystem::path& devRoot);

}  // namespace orvanta
