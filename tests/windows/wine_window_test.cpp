// The desktop program's windows under Wine against the simulated controller
// (its pseudo-terminal is COM7 of the prefix): the window checks
// (window_checks/) drive the windows, and this side holds the controller,
// looks at what it received and compares what the Windows program wrote
// with what the Linux program writes against the same controller.
// Skipped when the build made no window checks for Windows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "config/devcfg.h"
#include "config/wire_blocks.h"
#include "link/commands.h"
#include "profiles/profile_list.h"
#include "sim/controller.h"
#include "sim/pty_host.h"
#include "text/cp1251.h"
#include "windows/window_checks_fixture.h"

using namespace orvanta;

namespace wine {
namespace {

DeviceConfig Record(const std::string& bytes) {
  DeviceConfig record{};
  if (bytes.size() == sizeof record) std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

// The controller holds exactly `config` (compared as it travels).
bool Holds(sim::PtyHost& host, const DeviceConfig& config) {
  std::array<uint8_t, kNetworkBlockSize> network{};
  std::array<uint8_t, kEventsBlockSize> events{};
  EncodeNetworkBlock(config, network.data(), network.size());
  EncodeEventsBlock(config, events.data(), events.size());
  return host.Inspect([&](const sim::Controller& c) { return c.NetworkBlock() == network && c.EventsBlock() == events; });
}

uint32_t StatusRequests(sim::PtyHost& host) {
  return host.Inspect([](const sim::Controller& c) { return c.Count().itemsByCode[kCodeStatus]; });
}

using WindowUnderWine = WindowChecksTest;

TEST_F(WindowUnderWine, StartsOnItsComPortPollsReadsAndWritesWithCtrlW) {
  sim::PtyHost& host = StartController(QuietController(), ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "MainWindowChecks", "StartsPollsReadsAndWritesWithCtrlW", Ports());
  ASSERT_TRUE(check.Reached("read")) << check.Report();
  const DeviceConfig read = Record(check.Told("read"));
  EXPECT_TRUE(Holds(host, read)) << "the pages do not show what the controller holds";

  const uint32_t before = StatusRequests(host);
  ASSERT_TRUE(WaitFor([&] { return StatusRequests(host) >= before + 3; })) << "no poll reached the controller";
  check.Tell("polled");

  ASSERT_TRUE(check.Reached("written")) << check.Report();
  const DeviceConfig written = Record(check.Told("written"));
  EXPECT_EQ(written.serverPort, 4321);
  EXPECT_TRUE(Holds(host, written)) << "the controller does not hold what the window wrote";
  EXPECT_TRUE(check.Passed()) << check.Report();
}

TEST_F(WindowUnderWine, ListsTheRegistrysPortsAndComesBackAfterALostPort) {
  sim::PtyHost& host = StartController(QuietController(), ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "MainWindowChecks", "ListsTheRegistrysPortsAndComesBackAfterALostPort", Ports());
  check.Tell("ports", RegistryPorts());
  ASSERT_TRUE(check.Reached("listed")) << check.Report();
  // A driver names the port of a device plugged in under SERIALCOMM.
  const CliResult plugged = Prefix().RunWindows(
      "reg", {"add", "HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM", "/v", "\\Device\\OrvantaTest21", "/d", "COM21", "/f"});
  ASSERT_EQ(plugged.status, 0) << plugged.err;
  check.Tell("plugged", "COM21");

  ASSERT_TRUE(check.Reached("identified")) << check.Report();
  host.Stop();  // the port's device goes, as a USB adapter's does
  ASSERT_TRUE(check.Reached("notice-seen")) << check.Report();
  std::string error;
  ASSERT_TRUE(host.Start(&error)) << error;
  EXPECT_TRUE(check.Passed()) << check.Report();
  Prefix().RunWindows("reg", {"delete", "HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM", "/v", "\\Device\\OrvantaTest21", "/f"});
}

TEST_F(WindowUnderWine, SpeaksEnglish) {
  StartController(QuietController(), ControllerPort::kCom7);
  CheckSetup setup = Ports();
  setup.language = "en";
  WindowCheck check(Build::kWindows, "MainWindowChecks", "SpeaksEnglish", setup);
  EXPECT_TRUE(check.Passed()) << check.Report();
}

TEST_F(WindowUnderWine, SpeaksRussianWithCyrillicProfileNamesAndPassword) {
  const std::string password = "Пароль-№5";
  sim::Options options = QuietController();
  options.password = *Utf8ToCp1251(password);  // the controller keeps the Windows-1251 bytes
  StartController(options, ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "MainWindowChecks", "SpeaksRussianWithCyrillicNames", Ports());
  const std::string fleet = "Автопарк «Южный»";
  DeviceConfig profile = ProfileList::DefaultConfiguration();
  profile.serverPort = 7777;
  WriteProfile(check.Data() / (fleet + ".ovp"), profile);
  check.Tell("profile", fleet);
  check.Tell("password", password);
  ASSERT_TRUE(check.Reached("chosen")) << check.Report();
  EXPECT_EQ(Record(check.Told("chosen")).serverPort, 7777) << "the Cyrillic profile was not loaded";
  ASSERT_TRUE(check.Reached("saved")) << check.Report();
  EXPECT_TRUE(fs::is_regular_file(check.Data() / (check.Told("saved") + ".ovp")))
      << "no profile file under its Cyrillic name";
  EXPECT_TRUE(check.Passed()) << check.Report();
}

}  // namespace
}  // namespace wine
