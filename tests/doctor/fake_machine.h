#pragma once
// A Linux machine laid out in a temporary directory for the port checks: USB
// serial adapters in sysfs with their device files, users and groups,
// processes with their open files, udev rules and installed packages.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "doctor/system_view.h"

namespace testutil {

// The helpers speak the program's own names.
using namespace orvanta;

class FakeMachine {
 public:
  static constexpr unsigned kUserId = 4242;
  static constexpr unsigned kUserGroup = 4243;

  FakeMachine() : root_(std::filesystem::canonical(dir_.path())) {
    Write("/etc/passwd", "root:x:0:0:root:/root:/bin/bash\nivan:x:4242:4243::/home/ivan:/bin/bash\n");
    // The device files belong to this process's group; the machine calls it dialout.
    Write("/etc/group", "dialout:x:" + std::to_string(::getgid()) + ":\nivan:x:4243:\n");
    std::filesystem::create_directories(root_ / "proc");
  }

  const std::filesystem::path& Root() const { return root_; }

  // The view of the user ivan, in his own group only.
  orvanta::doctor::SystemView View() const {
    orvanta::doctor::SystemView view;
    view.root = root_;
    view.uid = kUserId;
    view.gids = {kUserGroup};
    view.selfPid = 100;
    return view;
  }
  // ... and of ivan in dialout.
  orvanta::doctor::SystemView ViewInDialout() const {
    auto view = View();
    view.gids.push_back(unsigned(::getgid()));
    return view;
  }

  void Write(const std::filesystem::path& systemPath, const std::string& text) const {
    const auto path = root_ / systemPath.relative_path();
    std::filesystem::create_directories(path.parent_path());
    WriteAll(path, text);
  }

  // A USB device `usbName` ("1-2") with the ids and names given; with `tty`
  // ("ttyUSB0") its serial interface has that port, its device file
  // (crw-rw---- in dialout) and a /dev/serial/by-id link.
  void AddUsbAdapter(const std::string& usbName, const std::string& vendorId, const std::string& productId,
                     const std::string& product, const std::string& tty = {}, int devnum = 5) const {
    namespace fs = std::filesystem;
    const fs::path device = root_ / "sys/devices/pci0000:00/0000:00:14.0/usb1" / usbName;
    Write(SystemPathOf(device / "idVendor"), vendorId + "\n");
    Write(SystemPathOf(device / "idProduct"), productId + "\n");
    Write(SystemPathOf(device / "manufacturer"), "Maker\n");
    Write(SystemPathOf(device / "product"), product + "\n");
    Write(SystemPathOf(device / "busnum"), "1\n");
    Write(SystemPathOf(device / "devnum"), std::to_string(devnum) + "\n");
    const fs::path interface = device / (usbName + ":1.0");
    fs::create_directories(interface);
    fs::create_directories(root_ / "sys/bus/usb/devices");
    fs::create_symlink(device, root_ / "sys/bus/usb/devices" / usbName);
    fs::create_symlink(interface, root_ / "sys/bus/usb/devices" / (usbName + ":1.0"));
    if (tty.empty()) return;
    const fs::path port = interface / tty;
    fs::create_directories(port / "tty" / tty);
    fs::create_directories(root_ / "sys/bus/usb-serial/drivers/ch341-uart");
    fs::create_symlink(root_ / "sys/bus/usb-serial/drivers/ch341-uart", port / "driver");
    fs::create_symlink(port, port / "tty" / tty / "device");
    fs::create_directories(root_ / "sys/class/tty");
    fs::create_symlink(port / "tty" / tty, root_ / "sys/class/tty" / tty);
    AddDeviceFile("/dev/" + tty, 0660);
    fs::create_directories(root_ / "dev/serial/by-id");
    fs::create_symlink("../../" + tty, root_ / "dev/serial/by-id" / ("usb-Maker_" + usbName + "-if00-port0"));
  }

  void AddDeviceFile(const std::string& systemPath, mode_t mode) const {
    Write(systemPath, "");
    ::chmod((root_ / std::filesystem::path(systemPath).relative_path()).c_str(), mode);
  }

  // A process `name` with the machine's files `open` open.
  void AddProcess(long pid, const std::string& name, const std::vector<std::string>& open = {}) const {
    const std::filesystem::path dir = root_ / "proc" / std::to_string(pid);
    Write(SystemPathOf(dir / "comm"), name + "\n");
    std::filesystem::create_directories(dir / "fd");
    std::filesystem::create_symlink("/dev/null", dir / "fd" / "0");
    int fd = 3;
    for (const std::string& file : open) std::filesystem::create_symlink(file, dir / "fd" / std::to_string(fd++));
  }

 private:
  std::filesystem::path SystemPathOf(const std::filesystem::path& path) const {
    return std::filesystem::path("/") / path.lexically_relative(root_);
  }

  TempDir dir_;
  std::filesystem::path root_;
};

}  // namespace testutil
