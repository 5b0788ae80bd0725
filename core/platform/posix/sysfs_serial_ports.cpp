// Serial ports of a Linux machine, from sysfs and /dev/serial/by-id.
#include "platform/posix/sysfs_serial_ports.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace orvanta {

namespace fs = std::filesystem;

namespace {
std::string ReadLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Walks up from the tty's device towards the USB device that names itself.
std::string UsbDescription(const fs::path& device) {
  std::error_code ec;
  fs::path dir = fs::canonical(device, ec);
  if (ec) return {};
  for (int level = 0; level < 5 && !dir.empty() && dir != dir.root_path(); ++level, dir = dir.parent_path()) {
    if (!fs::exists(dir / "product", ec)) continue;
    const std::string maker = ReadLine(dir / "manufacturer");
    const std::string product = ReadLine(dir / "product");
    return maker.empty() ? product : maker + " " + product;
  }
  return {};
}

// Resolved device path -> its /dev/serial/by-id link.
std::map<std::string, std::string> StableLinks(const fs::path& devRoot) {
  std::map<std::string, std::string> links;
  std::error_code ec;
  const fs::path byId = devRoot / "serial" / "by-id";
  for (const auto& entry : fs::directory_iterator(byId, ec)) {
    const fs::path target = fs::weakly_canonical(entry.path(), ec);
    if (!ec) links[devRoot / target.filename()] = entry.path().string();
  }
  return links;
}
}  // namespace

std::vector<SerialPortInfo> ListSerialPorts(const fs::path& sysClassTty, const fs::path& devRoot) {
  std::vector<SerialPortInfo> ports;
  const auto links = StableLinks(devRoot);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sysClassTty, ec)) {
    const fs::path device = entry.path() / "device";
    if (!fs::exists(device / "driver", ec)) continue;  // virtual consoles, ptys
    // Legacy UART slots the kernel always creates report the port type 0
    // ("unknown") when no UART answers there.
    if (fs::exists(entry.path() / "type", ec) ? ReadLine(entry.path() / "type") == "0"
                                              : fs::canonical(device / "driver", ec).filename() == "serial8250")
      continue;
    SerialPortInfo info;
    info.path = (devRoot / entry.path().filename()).string();
    if (const auto link = links.find(info.path); link != links.end()) info.stablePath = link->second;
    info.description = UsbDescription(device);
    ports.push_back(std::move(info));
  }
  std::sort(ports.begin(), ports.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return ports;
}

std::vector<SerialPortInfo> ListSerialPorts() { return ListSerialPorts("/sys/class/tty", "/dev"); }

}  // namespace orvanta
