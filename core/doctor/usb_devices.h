#pragma once
// USB devices as sysfs describes them: their vendor and product ids, their
// names, and whether any of their interfaces has a serial port (tty).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "doctor/system_view.h"

namespace orvanta::doctor {

struct UsbDevice {
  std::filesystem::path dir;  // its sysfs directory under the view's root
  std::string vendorId;       // idVendor, four hex digits ("1a86")
  std::string productId;      // idProduct ("7523")
  std::string description;    // manufacturer and product, when the device names itself
  std::string usbfsNode;      // the machine's /dev/bus/usb/BBB/DDD node, when known
  bool hasTty = false;        // an interface of it has a serial port

  std::string Ids() const { return vendorId + ":" + productId; }
  // "1a86:7523 (QinHeng USB Serial)", or the ids alone for a nameless device.
  std::string Label() const { return description.empty() ? Ids() : Ids() + " (" + description + ")"; }
};

// Every USB device of /sys/bus/usb/devices (hubs included), by sysfs name.
std::vector<UsbDevice> ListUsbDevices(const SystemView& view);
// The USB device a tty (such as "ttyUSB0") belongs to; none for a port that
// is not on USB.
std::optional<UsbDevice> UsbDeviceOfTty(const SystemView& view, const std::string& ttyName);
// Whether the ids are those of a common USB serial adapter chip (CH340/CH341,
// FTDI, CP210x, PL2303): such a device without a tty has lost its port.
bool IsSerialAdapterChip(const std::string& vendorId, const std::string& productId);

}  // namespace orvanta::doctor
