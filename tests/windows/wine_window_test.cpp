// The desktop program's windows under Wine against the simulated controller
// (its pseudo-terminal is COM7 of the prefix): the window checks
// (window_checks/) drive the windows, and this side holds the controller,
// looks at what it received and compares what the Windows program wrote
// with what the Linux program writes against the same controller.
// Skipped when the build made no window checks for Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/export_moment.h"
#include "config/devcfg.h"
#include "config/wire_blocks.h"
#include "firmware/firmware_image.h"
#include "link/commands.h"
#include "profiles/profile_list.h"
#include "sim/controller.h"
#include "sim/pty_host.h"
#include "text/cp1251.h"
#include "windows/pdf_tools.h"
#include "windows/window_checks_fixture.h"
#if defined(ORVANTA_WINDOWS_CLI_SUPPORT_BUNDLE)
#include "support/zip_reader.h"
#endif
#if defined(ORVANTA_WINDOW_CHECKS_PRODUCTION)
#include "provisioning/journal.h"
#include "sim/control_commands.h"
#endif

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
  WindowCheck check(Build::kWindows, "MainWindowChecks", "StartsPollsReadsAndWritesWithCtrlW");
  check.Start(Ports());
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
  WindowCheck check(Build::kWindows, "MainWindowChecks", "ListsTheRegistrysPortsAndComesBackAfterALostPort");
  check.Start(Ports());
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
  WindowCheck check(Build::kWindows, "MainWindowChecks", "SpeaksEnglish");
  check.Start(setup);
  EXPECT_TRUE(check.Passed()) << check.Report();
}

TEST_F(WindowUnderWine, SpeaksRussianWithCyrillicProfileNamesAndPassword) {
  const std::string password = "Пароль-№5";
  sim::Options options = QuietController();
  options.password = *Utf8ToCp1251(password);  // the controller keeps the Windows-1251 bytes
  StartController(options, ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "MainWindowChecks", "SpeaksRussianWithCyrillicNames");
  const std::string fleet = "Автопарк «Южный»";
  DeviceConfig profile = ProfileList::DefaultConfiguration();
  profile.serverPort = 7777;
  WriteProfile(check.Data() / (fleet + ".ovp"), profile);
  check.Start(Ports());
  check.Tell("profile", fleet);
  check.Tell("password", password);
  ASSERT_TRUE(check.Reached("chosen")) << check.Report();
  EXPECT_EQ(Record(check.Told("chosen")).serverPort, 7777) << "the Cyrillic profile was not loaded";
  ASSERT_TRUE(check.Reached("saved")) << check.Report();
  EXPECT_TRUE(fs::is_regular_file(check.Data() / (check.Told("saved") + ".ovp")))
      << "no profile file under its Cyrillic name";
  EXPECT_TRUE(check.Passed()) << check.Report();
}

// At least 2000 reports, listed and exported as the Linux program lists and
// exports them from the same controller (the exports apart from the moment
// of writing they carry).
TEST_F(WindowUnderWine, DownloadsListsAndExportsReportsAsTheLinuxProgram) {
  StartController(QuietController(), ControllerPort::kCom7);
  const std::vector<std::string> files{"list.txt", "reports.txt", "reports.004", "reports.csv", "reports.gpx"};
  std::map<Build, std::map<std::string, std::string>> written;
  for (const Build build : {Build::kWindows, Build::kLinux}) {
    SCOPED_TRACE(build == Build::kWindows ? "Windows" : "Linux");
    WindowCheck check(build, "ReportChecks", "DownloadsListsAndExports");
    check.Start(Ports());
    check.Tell("count", "2500");
    ASSERT_TRUE(check.Reached("exported")) << check.Report();
    for (const std::string& file : files) written[build][file] = testutil::ReadAll(check.Shared(file));
    EXPECT_TRUE(check.Passed()) << check.Report();
  }
  const auto& windows = written[Build::kWindows];
  const auto& linux = written[Build::kLinux];
  EXPECT_EQ(std::count(windows.at("list.txt").begin(), windows.at("list.txt").end(), '\n'), 2500);
  EXPECT_EQ(windows.at("list.txt"), linux.at("list.txt"));
  EXPECT_FALSE(testutil::AfterTitle(windows.at("reports.txt")).empty());
  EXPECT_EQ(testutil::AfterTitle(windows.at("reports.txt")), testutil::AfterTitle(linux.at("reports.txt")));
  EXPECT_EQ(windows.at("reports.004").size(), linux.at("reports.004").size());
  EXPECT_EQ(testutil::WithoutClock(windows.at("reports.004")), testutil::WithoutClock(linux.at("reports.004")));
  EXPECT_EQ(windows.at("reports.csv"), linux.at("reports.csv"));
  EXPECT_EQ(windows.at("reports.gpx"), linux.at("reports.gpx"));
}

// The firmware of a file in a Cyrillic folder, chosen as the program's last
// file, through the firmware window: the controller installs exactly it.
TEST_F(WindowUnderWine, UpdatesTheFirmwareThroughTheWindow) {
  sim::PtyHost& host = StartController(QuietController(), ControllerPort::kCom7);
  std::vector<uint8_t> image(200 * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13 + i / 256);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x07120400u, 760000000u, image);
  WindowCheck check(Build::kWindows, "ToolChecks", "UpdatesTheFirmware");
  const fs::path path = check.Shared("прошивки") / "ПО 07.18.prg";
  fs::create_directories(path.parent_path());
  testutil::WriteAll(path, std::string(file.begin(), file.end()));
  check.Start(Ports());
  check.Tell("firmware", check.ProgramPath(path));
  ASSERT_TRUE(check.Reached("updated")) << check.Report();
  const auto installed = host.Inspect([](const sim::Controller& c) { return c.InstalledFirmware(); });
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_TRUE(installed[0] == file) << "the controller installed other bytes than the file's";
  EXPECT_TRUE(check.Passed()) << check.Report();
}

// The same tables typed into the calibration window make the same
// "Calibrate.ini" on Windows as on Linux.
TEST_F(WindowUnderWine, CalibrationWindowWritesTheLinuxProgramsCalibrateIni) {
  StartController(QuietController(), ControllerPort::kCom7);
  std::map<Build, std::string> files;
  for (const Build build : {Build::kWindows, Build::kLinux}) {
    WindowCheck check(build, "ToolChecks", "WritesCalibrationTables");
    check.Start(Ports());
    ASSERT_TRUE(check.Reached("calibrated")) << check.Report();
    files[build] = testutil::ReadAll(check.Data() / "Calibrate.ini");
    EXPECT_TRUE(check.Passed()) << check.Report();
  }
  EXPECT_NE(files[Build::kWindows].find("0100=12.5\r\n"), std::string::npos) << files[Build::kWindows];
  EXPECT_EQ(files[Build::kWindows], files[Build::kLinux]);
}

#if defined(ORVANTA_WINDOWS_CLI_SUPPORT_BUNDLE)
// The window's support bundle holds what the Linux window's holds, its
// controller parts the same bytes, and names the COM port.
TEST_F(WindowUnderWine, SavesTheSupportBundleAsTheLinuxProgram) {
  StartController(QuietController(), ControllerPort::kCom7);
  std::map<Build, testutil::ZipEntries> bundles;
  for (const Build build : {Build::kWindows, Build::kLinux}) {
    WindowCheck check(build, "ToolChecks", "SavesTheSupportBundle");
    check.Start(Ports());
    ASSERT_TRUE(check.Reached("bundled")) << check.Report();
    bundles[build] = testutil::ReadZip(check.Shared("bundle.zip"));
    EXPECT_TRUE(check.Passed()) << check.Report();
  }
  const testutil::ZipEntries& windows = bundles[Build::kWindows];
  const testutil::ZipEntries& linux = bundles[Build::kLinux];
  EXPECT_EQ(testutil::Names(windows), testutil::Names(linux));
  EXPECT_NE(testutil::Content(windows, "controller.txt").find("COM7"), std::string::npos)
      << testutil::Content(windows, "controller.txt");
  for (const std::string name : {"configuration.ovp", "configuration.txt", "reports.csv", "reports.gpx"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(testutil::Content(windows, name).empty());
    EXPECT_TRUE(testutil::Content(windows, name) == testutil::Content(linux, name));
  }
}
#endif

// The diagnostics window polls the controller on its COM port, and the
// output switched from it is switched on the controller.
TEST_F(WindowUnderWine, DiagnosticsShowsTheControllerLiveAndSwitchesAnOutput) {
  sim::PtyHost& host = StartController(QuietController(), ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "ToolChecks", "ShowsTheControllerLiveAndSwitchesAnOutput");
  check.Start(Ports());
  ASSERT_TRUE(check.Reached("switched")) << check.Report();
  const bool on = check.Told("switched") == "1";
  EXPECT_TRUE(WaitFor([&] {
    return bool(host.Inspect([](const sim::Controller& c) { return c.Vehicle().outputs; }) & 0x04) == on;
  })) << "OUT3 was not switched on the controller";
  check.Tell("followed");
  EXPECT_TRUE(check.Passed()) << check.Report();
}

TEST_F(WindowUnderWine, DrawsTheMapOfALocalTileServer) {
  StartController(QuietController(), ControllerPort::kCom7);
  WindowCheck check(Build::kWindows, "ToolChecks", "DrawsTheMapOfALocalTileServer");
  check.Start(Ports());
  EXPECT_TRUE(check.Passed()) << check.Report();
}

#if defined(ORVANTA_WINDOW_CHECKS_PRODUCTION)
// The production line behind the chosen ports COM7 and COM8: both units get
// the fleet's configuration and IDs from the range, and the journal the
// Windows program keeps lists them.
TEST_F(WindowUnderWine, SetsUpTwoUnitsOnTheProductionLine) {
  sim::Options first = QuietController(), second = QuietController();
  first.imei = "356789012345721";
  second.imei = "356789012345722";
  first.reports = second.reports = 100;
  sim::PtyHost& a = StartController(first, ControllerPort::kCom7);
  sim::PtyHost& b = StartController(second, ControllerPort::kCom8);
  DeviceConfig fleet = a.Inspect([](const sim::Controller& c) { return c.Config(); });
  fleet.serverPort = 31337;
  fleet.logDistance = 375;
  WindowCheck check(Build::kWindows, "ProductionChecks", "SetsUpTwoUnitsOnChosenPorts");
  WriteProfile(check.Data() / "fleet.ovp", fleet);
  check.Start(Ports());
  ASSERT_TRUE(check.Reached("done")) << check.Report();
  EXPECT_TRUE(check.Passed()) << check.Report();

  const std::string rows = check.Told("done");
  for (const auto& [host, port, imei] : {std::tuple{&a, "COM7", first.imei}, std::tuple{&b, "COM8", second.imei}}) {
    SCOPED_TRACE(port);
    const uint16_t id = host->Inspect([](const sim::Controller& c) { return c.Id(); });
    EXPECT_TRUE(id == 1040 || id == 1041) << id;
    EXPECT_NE(rows.find(std::string(port) + "\t" + imei + "\t" + std::to_string(id) + "\n"), std::string::npos) << rows;
    const DeviceConfig held = AsCarriedByTheWire(host->Inspect([](const sim::Controller& c) { return c.Config(); }));
    const DeviceConfig wanted = AsCarriedByTheWire(fleet);
    EXPECT_EQ(std::memcmp(&held, &wanted, sizeof held), 0) << "the unit does not hold the fleet's configuration";
  }
  EXPECT_EQ(provisioning::Journal(check.Data() / "production.sqlite").Units().size(), 2u);
}

// The vehicle's check through the commissioning window, the simulator
// doing what the technician is asked to; the certificate reads back.
TEST_F(WindowUnderWine, CommissionsAVehicleAndWritesItsCertificate) {
  sim::Options options = QuietController();
  options.liveIntervalMs = 300;  // new reports keep coming, for the memory step
  sim::PtyHost& host = StartController(options, ControllerPort::kCom7);
  const auto control = [&](const std::string& command) {
    return host.Modify([&](sim::Controller& c) { return sim::ApplyControlCommand(command, c); });
  };
  ASSERT_FALSE(control("ignition off"));
  ASSERT_FALSE(control("motion off"));
  WindowCheck check(Build::kWindows, "ProductionChecks", "CommissionsTheVehicle");
  check.Start(Ports());
  for (int n = 1;; ++n) {
    const std::string asked = "control-" + std::to_string(n);
    const std::string reached = check.ReachedOneOf({asked, "commissioned"});
    if (reached != asked) break;
    const auto problem = control(check.Told(asked));
    ASSERT_FALSE(problem) << *problem;
    check.Tell("applied-" + std::to_string(n));
  }
  ASSERT_TRUE(check.Reached("commissioned")) << check.Report();
  EXPECT_TRUE(check.Passed()) << check.Report();
  const std::string imei = host.Inspect([](const sim::Controller& c) { return std::string(c.Status().imei); });
  const std::string text = PdfText(check.Shared("сертификат.pdf"));
  for (const std::string& expected : {std::string("А123ВС 77"), std::string("XTA21099071234567"),
                                      std::string("Петров П. П."), imei, check.Told("commissioned")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
  EXPECT_TRUE(EmbedsDejaVu(check.Shared("сертификат.pdf"))) << PopplerOutput("pdffonts", check.Shared("сертификат.pdf"));
}
#endif

}  // namespace
}  // namespace wine
