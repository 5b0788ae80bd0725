/*
 * Builds a small sysfs and /dev tree in a temporary directory and checks which serial ports the
 * lister finds there. SetUp lays out the entries before each fixture test, and the test passes
 * both roots to ListSerialPorts, so the machine's own ports play no part. The last test uses roots
 * that do not exist.
 */
#include "platform/posix/sysfs_serial_ports.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/temp_dir.h"

using namespace orvanta;

namespace fs = std::filesystem;

namespace {
// A fake /sys/class/tty and /dev: one USB adapter, one ACM modem, a phantom
// legacy port and a virtual console.
class PortList : public testing::Test {
 protected:
  testutil::TempDir dir;
  // Initialised from dir, so it must stay declared after it.
  const fs::path root = dir.path();

  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
  }
  // The link targets are created first; ports may share a driver, since creating an existing
  // directory is no error.
  void Tty(const std::string& name, const fs::path& device, const std::string& driver) {
    fs::create_directories(root / "sys/class/tty" / name);
    fs::create_directories(device);
    fs::create_directories(root / "sys/bus/drivers" / driver);
    fs::create_directory_symlink(device, root / "sys/class/tty" / name / "device");
    fs::create_directory_symlink(root / "sys/bus/drivers" / driver, device / "driver");
  }

  void SetUp() override {
    const fs::path usb = root / "sys/devices/usb1/1-1";
    Write(usb / "manufacturer", "FTDI");
    Write(usb / "product", "FT232R USB UART");
    // The device sits two levels below the USB texts here, but only one for ttyACM0.
    Tty("ttyUSB0", usb / "1-1:1.0/ttyUSB0", "ftdi_sio");
    const fs::path acm = root / "sys/devices/usb1/1-2";
    Write(acm / "product", "Orvanta controller");
    Tty("ttyACM0", acm / "1-2:1.0", "cdc_acm");
    Tty("ttyS0", root / "sys/devices/platform/serial8250/tty/ttyS0", "serial8250");
    Tty("ttyS1", root / "sys/devices/platform/serial8250/tty/ttyS1", "port");
    Write(root / "sys/class/tty/ttyS1/type", "0");  // an empty UART slot
    Tty("ttyS2", root / "sys/devices/platform/serial8250/tty/ttyS2", "port");
    Write(root / "sys/class/tty/ttyS2/type", "4");  // a 16550A that is there
    fs::create_directories(root / "sys/class/tty/tty1");
    fs::create_directories(root / "dev/serial/by-id");
    std::ofstream(root / "dev/ttyUSB0");
    // The relative target resolves from by-id: two levels up is dev.
    fs::create_symlink("../../ttyUSB0", root / "dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
  }
};

TEST_F(PortList, ListsUsbPortsWithTheirDescriptions) {
  const auto ports = ListSerialPorts(root / "sys/class/tty", root / "dev");
  // ttyS0 (driver serial8250), ttyS1 (type 0) and tty1 (no device link) drop out; the rest come
  // sorted by path.
  ASSERT_EQ(ports.size(), 3u);
  EXPECT_EQ(ports[2].path, (root / "dev/ttyUSB0").string());
  EXPECT_EQ(ports[1].path, (root / "dev/ttyS2").string());
  EXPECT_EQ(ports[0].path, (root / "dev/ttyACM0").string());
  EXPECT_EQ(ports[0].description, "Orvanta controller");
  EXPECT_EQ(ports[2].description, "FTDI FT232R USB UART");
  EXPECT_EQ(ports[2].stablePath, (root / "dev/serial/by-id/usb-FTDI_FT232R-if00-port0").string());
}

TEST(PortListMissing, NoSysfsGivesNoPorts) {
  EXPECT_TRUE(ListSerialPorts("/nonexistent/tty", "/nonexistent/dev").empty());
}
}  // namespace
