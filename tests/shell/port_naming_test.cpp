// Port names: what the status bar shows, what the settings keep, and what a
// typed entry means.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "shell/port_naming.h"
#include "shell/port_settle.h"

using namespace orvanta;
namespace fs = std::filesystem;

// Against a device folder of the test's own: what this machine's /dev holds
// (a udev rule's link for ttyUSB0, say) changes nothing.
TEST(PortNaming, DisplayNames) {
  testutil::TempDir dev;
  fs::create_directories(dev / "pts");
  fs::create_directories(dev / "serial/by-id");
  for (const char* device : {"ttyUSB0", "ttyUSB1", "ttyACM1", "pts/3"}) std::ofstream(dev / device).put('x');
  fs::create_symlink(dev / "ttyUSB1", dev / "serial/by-id/usb-FTDI_A1-port0");
  fs::create_symlink("ttyACM1", dev / "ttyUSB9");  // a rig's link among the devices
  testutil::TempDir elsewhere;
  std::ofstream(elsewhere / "sim.tty").put('x');
  const std::string in = (dev.path() / "").string();
  const struct {
    std::string port;
    std::string shown;
  } cases[] = {
      {"COM3", "COM3"},
      {"COM12", "COM12"},
      {in + "ttyUSB0", "ttyUSB0"},
      {in + "ttyACM1", "ttyACM1"},
      {in + "pts/3", "pts/3"},
      {in + "ttyUSB7", "ttyUSB7"},  // not there (any more): its name
      {in + "serial/by-id/usb-FTDI_A1-port0", "ttyUSB1"},
      {in + "ttyUSB9", "ttyACM1"},
      {(elsewhere / "sim.tty").string(), (elsewhere / "sim.tty").string()},
  };
  for (const auto& c : cases) EXPECT_EQ(PortDisplayName(c.port, dev.path()), c.shown) << c.port;
}

TEST(PortNaming, LinkShowsTheDeviceItPointsTo) {
  testutil::TempDir dir;
  const fs::path device = dir.path() / "ttyUSB1";
  // Writing one byte creates the file, which gives the link a target to resolve to.
  std::ofstream(device).put('x');
  const fs::path link = dir.path() / "usb-FTDI_FT232R_A123-if00-port0";
  fs::create_symlink(device, link);
  // A link that resolves shows just the file name of its target, even though this one lies outside
  // /dev.
  EXPECT_EQ(PortDisplayName(link.string()), "ttyUSB1");
  fs::remove(device);  // dangling: the link's own name
  EXPECT_EQ(PortDisplayName(link.string()), "usb-FTDI_FT232R_A123-if00-port0");
}

// A by-id link serves as the stable name only if a single listed port carries it. A link shared by
// two adapters can point to just one of them, so the device name is kept.
TEST(PortNaming, StableNameIsTheUnsharedByIdLink) {
  const std::vector<SerialPortInfo> ports = {
      {"/dev/ttyS0", "", ""},
      {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_A1-port0", "FTDI FT232R"},
      {"/dev/ttyUSB1", "/dev/serial/by-id/usb-Same-port0", "Clone"},
      {"/dev/ttyUSB2", "/dev/serial/by-id/usb-Same-port0", "Clone"},
  };
  EXPECT_EQ(StablePortName("/dev/ttyUSB0", ports), "/dev/serial/by-id/usb-FTDI_A1-port0");
  // A name that is already the stable link comes back unchanged.
  EXPECT_EQ(StablePortName("/dev/serial/by-id/usb-FTDI_A1-port0", ports), "/dev/serial/by-id/usb-FTDI_A1-port0");
  EXPECT_EQ(StablePortName("/dev/ttyS0", ports), "/dev/ttyS0");      // no link
  EXPECT_EQ(StablePortName("/dev/ttyUSB2", ports), "/dev/ttyUSB2");  // link shared by two adapters
  EXPECT_EQ(StablePortName("/dev/ttyACM7", ports), "/dev/ttyACM7");  // not listed
}

// Blanks around an entry are dropped and COM is accepted in either case. A bare device name gets
// /dev/ in front, a full path stays as it is, and an entry of blanks alone means no port.
TEST(PortNaming, TypedEntries) {
  const struct {
    std::string typed;
    std::string port;
  } cases[] = {
      {"COM3", "COM3"},   {"com12", "COM12"},          {"  COM1 ", "COM1"},
      {"ttyUSB0", "/dev/ttyUSB0"}, {"/dev/ttyACM0", "/dev/ttyACM0"},
      {"/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x"}, {"", ""}, {"   ", ""},
      {"COM0", "/dev/COM0"},  // no such COM number: a device name like any other
  };
  for (const auto& c : cases) EXPECT_EQ(PortNameFromEntry(c.typed), c.port) << "'" << c.typed << "'";
}

TEST(PortNaming, SamePortThroughLinksAndComNames) {
  testutil::TempDir dir;
  const fs::path device = dir.path() / "ttyUSB0";
  std::ofstream(device).put('x');
  const fs::path link = dir.path() / "usb-FTDI-port0";
  fs::create_symlink(device, link);
  EXPECT_TRUE(SamePort(device.string(), link.string()));
  // COM numbers count from one and ttyS devices from zero, so COM1 is /dev/ttyS0.
  EXPECT_TRUE(SamePort("COM1", "/dev/ttyS0"));
  EXPECT_FALSE(SamePort("COM1", "COM2"));
  // The second device does not exist, so the comparison must also cope with a path that cannot be
  // resolved.
  EXPECT_FALSE(SamePort(device.string(), (dir.path() / "ttyUSB1").string()));
  EXPECT_FALSE(SamePort("", "COM1"));
}

TEST(PortNaming, EntryTextCarriesTheDescription) {
  // The text starts with the device's short name, not its by-id link. With no description the
  // separator is left out too.
  EXPECT_EQ(PortEntryText({"/dev/ttyUSB0", "/dev/serial/by-id/x", "FTDI FT232R"}), "ttyUSB0 - FTDI FT232R");
  EXPECT_EQ(PortEntryText({"/dev/ttyS0", "", ""}), "ttyS0");
}

TEST(PortSettle, NewPortWaitsOneSecondUnderAnyOfItsNames) {
  PortSettle settle;
  // The tests pass the time in, so no test has to sleep: 400 ms after appearing, 600 of the 1000
  // ms remain.
  const auto t0 = PortSettle::Clock::now();
  settle.Appeared({"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_A1-port0"}, t0);
  using std::chrono::milliseconds;
  EXPECT_EQ(settle.Remaining("/dev/ttyUSB0", t0), milliseconds(1000));
  EXPECT_EQ(settle.Remaining("/dev/serial/by-id/usb-FTDI_A1-port0", t0 + milliseconds(400)), milliseconds(600));
  EXPECT_EQ(settle.Remaining("/dev/ttyUSB0", t0 + milliseconds(1000)), milliseconds(0));
  // A port that was never reported as new has nothing to wait for.
  EXPECT_EQ(settle.Remaining("/dev/ttyUSB1", t0), milliseconds(0));
  settle.Removed({"/dev/ttyUSB0"});
  // Asked again for the moment of appearing, a port still remembered would give 1000 ms; 0 shows
  // that removal forgot it.
  EXPECT_EQ(settle.Remaining("/dev/ttyUSB0", t0), milliseconds(0));
}

TEST(PortSettle, LinkToANewDeviceWaitsToo) {
  testutil::TempDir dir;
  const fs::path device = dir.path() / "ttyACM0";
  std::ofstream(device).put('x');
  const fs::path link = dir.path() / "by-id-link";
  fs::create_symlink(device, link);
  PortSettle settle;
  const auto t0 = PortSettle::Clock::now();
  // Only the device's resolved path is registered, never the link, so Remaining has to follow the
  // link to find the entry. canonical also resolves links in the temporary directory's own path.
  settle.Appeared({fs::canonical(device).string()}, t0);
  EXPECT_GT(settle.Remaining(link.string(), t0).count(), 0);
}
