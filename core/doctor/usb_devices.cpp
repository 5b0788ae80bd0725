/*
 * Reads USB devices out of sysfs, where a device is a directory with small one-line files and its
 * interfaces are subdirectories. Devices are reached in two ways, by listing the bus or by
 * climbing up from a tty, and both end in ReadUsbDevice, so the same device is described alike
 * either way. Attributes that cannot be read become empty strings, not errors.
 */
#include "doctor/usb_devices.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

namespace orvanta {

namespace fs = std::filesystem;

}  // namespace orvanta

namespace orvanta::doctor {
namespace {

// Gives an empty string for a missing file as well as for an empty one; the callers treat both as
// "not known".
std::string ReadLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// A tty below an interface: "ttyUSB0" (USB serial drivers) or "tty/ttyACM0"
// (the modem class driver).
bool InterfaceHasTty(const fs::path& interfaceDir) {
  std::error_code ec;
  if (fs::is_directory(interfaceDir / "tty", ec)) return true;
  for (const auto& entry : fs::directory_iterator(interfaceDir, ec))
    if (entry.path().filename().string().rfind("tty", 0) == 0) return true;
  return false;
}

// The node name has both numbers padded to three digits: bus 1 and device 12 give
// /dev/bus/usb/001/012.
std::string UsbfsNode(const fs::path& deviceDir) {
  const std::string bus = ReadLine(deviceDir / "busnum");
  const std::string device = ReadLine(deviceDir / "devnum");
  // Besides missing numbers this keeps out longer ones, for which the unsigned 3 - size() in the
  // padding would wrap to a huge count.
  if (bus.empty() || device.empty() || bus.size() > 3 || device.size() > 3) return {};
  const auto padded = [](const std::string& number) { return std::string(3 - number.size(), '0') + number; };
  return "/dev/bus/usb/" + padded(bus) + "/" + padded(device);
}

UsbDevice ReadUsbDevice(const fs::path& dir) {
  UsbDevice device;
  device.dir = dir;
  device.vendorId = Lower(ReadLine(dir / "idVendor"));
  device.productId = Lower(ReadLine(dir / "idProduct"));
  const std::string maker = ReadLine(dir / "manufacturer");
  const std::string product = ReadLine(dir / "product");
  // With one of the two names missing, the other stands alone, without a stray space.
  device.description = maker.empty() ? product : product.empty() ? maker : maker + " " + product;
  device.usbfsNode = UsbfsNode(dir);
  // Interfaces are the subdirectories named "<device>:<configuration>.<interface>".
  const std::string interfacePrefix = dir.filename().string() + ":";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // The colon in the prefix matters: for device "1-2" it accepts "1-2:1.0" but not "1-2.3", a
    // device plugged in below it, whose tty is not this one's.
    if (entry.path().filename().string().rfind(interfacePrefix, 0) == 0 && InterfaceHasTty(entry.path())) {
      device.hasTty = true;
      break;
    }
  }
  return device;
}

}  // namespace

std::vector<UsbDevice> ListUsbDevices(const SystemView& view) {
  std::vector<UsbDevice> devices;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(view.In("/sys/bus/usb/devices"), ec)) {
    // The entries are links; resolving them gives the real directory, whose last part is the
    // device name that the interface prefix is built from, and the same path UsbDeviceOfTty
    // arrives at.
    const fs::path dir = fs::canonical(entry.path(), ec);
    if (ec || !fs::exists(dir / "idVendor", ec)) continue;  // interfaces have no ids
    devices.push_back(ReadUsbDevice(dir));
  }
  // Directory iteration has no defined order, so sorting keeps the result stable between runs.
  std::sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) { return a.dir < b.dir; });
  return devices;
}

std::optional<UsbDevice> UsbDeviceOfTty(const SystemView& view, const std::string& ttyName) {
  std::error_code ec;
  // Resolved first so that the parents are those of the real device tree, not of /sys/class/tty.
  // The climb looks at this directory and at most three above it, and stops at the view's root; a
  // port with no idVendor that near counts as not being on USB.
  fs::path dir = fs::canonical(view.In("/sys/class/tty") / ttyName / "device", ec);
  if (ec) return std::nullopt;
  // Up from the interface to the device that carries the ids.
  for (int level = 0; level < 4 && dir != view.root && dir.has_relative_path(); ++level, dir = dir.parent_path())
    if (fs::exists(dir / "idVendor", ec)) return ReadUsbDevice(dir);
  return std::nullopt;
}

bool IsSerialAdapterChip(const std::string& vendorId, const std::string& productId) {
  static constexpr std::string_view kAdapters[] = {
      "1a86:7523", "1a86:5523", "1a86:55d4",                            // CH340, CH341, CH9102
      "0403:6001", "0403:6010", "0403:6011", "0403:6014", "0403:6015",  // FTDI
      "10c4:ea60", "10c4:ea70", "10c4:ea71",                            // CP210x
      "067b:2303", "067b:23a3",                                         // PL2303
  };
  // The table is in lower case and compared as whole strings, so the ids must have four digits
  // each, leading zeros included.
  const std::string ids = Lower(vendorId + ":" + productId);
  return std::find(std::begin(kAdapters), std::end(kAdapters), ids) != std::end(kAdapters);
}

}  // namespace orvanta::doctor
