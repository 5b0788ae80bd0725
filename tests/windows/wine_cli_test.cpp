// orvanta-cli.exe, the Windows build, under Wine against the simulated
// controller: the pseudo-terminal is Wine's COM7 (HKLM\Software\Wine\Ports),
// and what the Windows program does and writes is compared with what the
// Linux program does and writes against the same controller.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/export_moment.h"
#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "firmware/firmware_image.h"
#include "sim/pty_host.h"
#include "text/cp1251.h"
#include "windows/pdf_tools.h"
#include "windows/wine_environment.h"
#if defined(ORVANTA_WINDOWS_CLI_SUPPORT_BUNDLE)
#include "support/zip_reader.h"
#endif

using namespace orvanta;
using wine::EmbedsDejaVu;
using wine::PdfText;
using wine::PopplerOutput;
using wine::WineEnvironment;
using wine::WinePath;
using wine::WithLf;

namespace {

namespace fs = std::filesystem;
using testutil::CliResult;

// Reports fixed in time: the same controller state for both programs.
orvanta::sim::Options Controller() {
  orvanta::sim::Options options;
  options.liveIntervalMs = 0;
  options.firmwareRestartDelayMs = 200;
  return options;
}

class WindowsCli : public testing::Test {
 protected:
  std::unique_ptr<orvanta::sim::PtyHost> host;
  testutil::TempDir files;

  void Start(const orvanta::sim::Options& options) {
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    std::string error;
    ASSERT_TRUE(host->Start(&error)) << error;
    WineEnvironment::instance->PointCom7At(host->DevicePath());
  }
  void TearDown() override {
    if (host) host->Stop();
  }

  CliResult Windows(std::vector<std::string> args, const std::vector<std::string>& environment = {},
                    const std::string& port = "COM7") {
    args.insert(args.begin(), {"--port", port});
    return WineEnvironment::instance->RunWindowsCli(args, environment);
  }
  CliResult Linux(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", host->DevicePath()});
    return testutil::RunCli(args, {"TZ=UTC"});
  }
  fs::path File(const std::string& name) const { return files / name; }
};

// The port as a technician may write it: any case, or in the device namespace.
TEST_F(WindowsCli, IdentifiesTheControllerAsTheLinuxProgramDoes) {
  Start(Controller());
  const CliResult onLinux = Linux({"identify"});
  ASSERT_EQ(onLinux.status, 0) << onLinux.err;
  for (const std::string port : {"COM7", "com7", "\\\\.\\COM7"}) {
    SCOPED_TRACE(port);
    const CliResult onWindows = Windows({"identify"}, {}, port);
    ASSERT_EQ(onWindows.status, 0) << onWindows.err;
    EXPECT_EQ(WithLf(onWindows.out), onLinux.out);
  }
}

// The configuration read by the Windows program is the Linux program's, byte
// for byte; one it writes with a changed field is what the controller holds next.
TEST_F(WindowsCli, ReadsAndWritesTheConfiguration) {
  Start(Controller());
  // A Cyrillic file name, as a technician's folders often have.
  ASSERT_EQ(Windows({"read-config", WinePath(File("профиль.ovp"))}).status, 0);
  ASSERT_EQ(Linux({"read-config", File("linux.ovp").string()}).status, 0);
  std::string record = testutil::ReadAll(File("профиль.ovp"));
  ASSERT_EQ(record.size(), sizeof(DeviceConfig));
  EXPECT_EQ(record, testutil::ReadAll(File("linux.ovp")));

  DeviceConfig changed;
  std::memcpy(&changed, record.data(), sizeof changed);
  changed.serverPort = uint16_t(changed.serverPort == 20100 ? 20101 : 20100);
  changed.logMaxPeriod = uint16_t(changed.logMaxPeriod == 300 ? 600 : 300);
  testutil::WriteAll(File("changed.ovp"), std::string(reinterpret_cast<const char*>(&changed), sizeof changed));
  const CliResult written = Windows({"write-config", WinePath(File("changed.ovp"))});
  ASSERT_EQ(written.status, 0) << written.err;
  ASSERT_EQ(Linux({"read-config", File("after.ovp").string()}).status, 0);
  EXPECT_EQ(testutil::ReadAll(File("after.ovp")), testutil::ReadAll(File("changed.ovp")));
}

// What two runs of the same export may differ in: the moment of writing.
std::string WithoutWritingTime(const std::string& format, std::string bytes) {
  if (format == "text") {
    // Line 2: "Создан dd.mm.yyyy hh:mm:ss."
    const size_t line2 = bytes.find("\r\n");
    const size_t end = line2 == std::string::npos ? line2 : bytes.find("\r\n", line2 + 2);
    if (end != std::string::npos) bytes.erase(line2, end - line2);
  } else if (format == "kelmarc") {
    bytes = testutil::WithoutClock(std::move(bytes));
  }
  return bytes;
}

TEST_F(WindowsCli, ExportsTheLast2000ReportsInEveryFormatAsTheLinuxProgramDoes) {
  Start(Controller());
  for (const std::string format : {"text", "kelmarc", "csv", "gpx"}) {
    SCOPED_TRACE(format);
    const fs::path windowsFile = File("windows." + format), linuxFile = File("linux." + format);
    const CliResult onWindows = Windows({"reports", "--last", "2000", "--out", WinePath(windowsFile), "--format", format});
    ASSERT_EQ(onWindows.status, 0) << onWindows.err;
    const CliResult onLinux = Linux({"reports", "--last", "2000", "--out", linuxFile.string(), "--format", format});
    ASSERT_EQ(onLinux.status, 0) << onLinux.err;
    const std::string bytes = testutil::ReadAll(windowsFile);
    EXPECT_GT(bytes.size(), 2000u);
    EXPECT_TRUE(WithoutWritingTime(format, bytes) == WithoutWritingTime(format, testutil::ReadAll(linuxFile)));
  }
}

// The password reaches the Windows program as UTF-16 (command line and
// environment) or as a file's UTF-8 line, and the key is made from its
// Windows-1251 bytes, as on Linux.
TEST_F(WindowsCli, OpensAControllerWithACyrillicPassword) {
  const std::string password = "Пароль7";
  orvanta::sim::Options options = Controller();
  options.password = *Utf8ToCp1251(password);
  Start(options);
  testutil::WriteAll(File("пароль.txt"), password + "\r\n");
  struct Source {
    const char* label;
    std::vector<std::string> args, environment;
  };
  for (const Source& source : {Source{"command line", {"--password", password}, {}},
                               Source{"environment", {}, {"ORVANTA_PASSWORD=" + password}},
                               Source{"file", {"--password-file", WinePath(File("пароль.txt"))}, {}}}) {
    SCOPED_TRACE(source.label);
    std::vector<std::string> args = source.args;
    args.push_back("identify");
    const CliResult right = Windows(args, source.environment);
    EXPECT_EQ(right.status, 0) << right.err;
    EXPECT_NE(right.out.find("ID=4"), std::string::npos) << right.out;
  }
  EXPECT_EQ(Windows({"--password", "Пароль8", "identify"}).status, 3);
  EXPECT_EQ(Windows({"identify"}, {"ORVANTA_PASSWORD=Пароль8"}).status, 3);
}

TEST_F(WindowsCli, UpdatesTheFirmwareWithAHundredBlocks) {
  Start(Controller());
  std::vector<uint8_t> image(100 * 128);
  for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 13 + i / 128);
  const std::vector<uint8_t> file = MakeFirmwareImage(0x07120400u, 760000000u, image);
  testutil::WriteAll(File("прошивка.prg"), std::string(file.begin(), file.end()));
  const CliResult update = Windows({"firmware-update", WinePath(File("прошивка.prg"))});
  ASSERT_EQ(update.status, 0) << update.err;
  host->Inspect([&](const orvanta::sim::Controller& c) {
    ASSERT_FALSE(c.InstalledFirmware().empty());
    EXPECT_TRUE(c.InstalledFirmware().back() == file);
    EXPECT_EQ(c.VersionWord(), 0x07120400u);
  });
}

#if defined(ORVANTA_WINDOWS_CLI_PROVISIONING)
// The production line on Windows: a unit set up from the fleet profile gets
// its configuration and ID, and the SQLite journal the Windows program writes
// is the one the Linux program reads (listing and CSV, line for line).
TEST_F(WindowsCli, ProvisionsAUnitAndJournalsItAsTheLinuxProgramReadsIt) {
  orvanta::sim::Options options = Controller();
  options.imei = "356789012345601";
  Start(options);
  ASSERT_EQ(Linux({"read-config", File("fleet.ovp").string()}).status, 0);
  DeviceConfig fleet;
  const std::string record = testutil::ReadAll(File("fleet.ovp"));
  ASSERT_EQ(record.size(), sizeof fleet);
  std::memcpy(&fleet, record.data(), sizeof fleet);
  fleet.serverPort = uint16_t(fleet.serverPort == 20100 ? 20101 : 20100);
  testutil::WriteAll(File("парк.ovp"), std::string(reinterpret_cast<const char*>(&fleet), sizeof fleet));

  const std::string journal = WinePath(File("журнал.sqlite"));
  const CliResult run = WineEnvironment::instance->RunWindowsCli(
      {"provision", "--profile", WinePath(File("парк.ovp")), "--ids", "1001-1010", "--journal", journal,
       "--port", "COM7", "--count", "1"}, {});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  host->Inspect([&](const orvanta::sim::Controller& c) {
    EXPECT_EQ(c.Id(), 1001);
    EXPECT_EQ(c.Config().serverPort, fleet.serverPort);
  });

  const CliResult listedOnWindows = WineEnvironment::instance->RunWindowsCli({"journal", "--journal", journal}, {});
  ASSERT_EQ(listedOnWindows.status, 0) << listedOnWindows.err;
  const CliResult listedOnLinux = testutil::RunCli({"journal", "--journal", File("журнал.sqlite").string()}, {"TZ=UTC"});
  ASSERT_EQ(listedOnLinux.status, 0) << listedOnLinux.err;
  EXPECT_NE(listedOnLinux.out.find("1001\t356789012345601\t"), std::string::npos) << listedOnLinux.out;
  EXPECT_EQ(WithLf(listedOnWindows.out), listedOnLinux.out);

  ASSERT_EQ(WineEnvironment::instance
                ->RunWindowsCli({"journal", "--journal", journal, "--csv", WinePath(File("windows.csv"))}, {})
                .status,
            0);
  ASSERT_EQ(testutil::RunCli({"journal", "--journal", File("журнал.sqlite").string(), "--csv",
                              File("linux.csv").string()}, {"TZ=UTC"})
                .status,
            0);
  const std::string steps = testutil::ReadAll(File("windows.csv"));
  EXPECT_NE(steps.find("configuration"), std::string::npos) << steps;
  EXPECT_EQ(WithLf(steps), WithLf(testutil::ReadAll(File("linux.csv"))));
}
#endif

#if defined(ORVANTA_WINDOWS_CLI_SUPPORT_BUNDLE)
// The support bundle made on Windows holds what the Linux one holds; the
// controller's parts (its configuration without secrets, the last reports)
// are the same bytes, and its identity names the COM port it was reached on.
TEST_F(WindowsCli, WritesTheSupportBundleAsTheLinuxProgramDoes) {
  Start(Controller());
  const CliResult onWindows = Windows({"support-bundle", WinePath(File("поддержка.zip"))});
  ASSERT_EQ(onWindows.status, 0) << onWindows.err;
  const CliResult onLinux = Linux({"support-bundle", File("linux.zip").string()});
  ASSERT_EQ(onLinux.status, 0) << onLinux.err;
  const testutil::ZipEntries windows = testutil::ReadZip(File("поддержка.zip"));
  const testutil::ZipEntries linux = testutil::ReadZip(File("linux.zip"));
  EXPECT_EQ(testutil::Names(windows), testutil::Names(linux));
  EXPECT_NE(testutil::Content(windows, "controller.txt").find("COM7"), std::string::npos)
      << testutil::Content(windows, "controller.txt");
  for (const std::string name : {"configuration.ovp", "configuration.txt", "reports.csv", "reports.gpx"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(WithLf(testutil::Content(windows, name)) == WithLf(testutil::Content(linux, name)));
  }
}
#endif

#if defined(ORVANTA_WINDOWS_CLI_COMMISSION)
// "commission --pdf" draws the certificate on Qt's offscreen platform, which
// the folder ships beside orvanta-cli.exe; the PDF, at a Cyrillic path,
// reads back with what the run found and what was typed.
TEST_F(WindowsCli, CommissionsAVehicleAndWritesItsCertificate) {
  orvanta::sim::Options options = Controller();
  options.liveIntervalMs = 300;  // new reports keep coming, for the memory step
  Start(options);
  const fs::path pdf = File("сертификат А123ВС.pdf");
  const CliResult onWindows = Windows(
      {"commission", "--journal", WinePath(File("production.sqlite")), "--report-timeout", "20", "--non-interactive",
       "--vehicle-plate", "А123ВС 77", "--vin", "XTA21099071234567", "--customer", "ООО «Вектор»", "--pdf",
       WinePath(pdf)},
      {"ORVANTA_PASSWORD="});
  ASSERT_EQ(onWindows.status, 0) << onWindows.out << onWindows.err;
  ASSERT_TRUE(fs::is_regular_file(pdf));
  const std::string imei = host->Inspect([](const orvanta::sim::Controller& c) { return std::string(c.Status().imei); });
  const std::string text = PdfText(pdf);
  for (const std::string& expected : {std::string("Сертификат ввода в эксплуатацию"), std::string("А123ВС 77"),
                                      std::string("XTA21099071234567"), std::string("ООО «Вектор»"), imei})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
  EXPECT_TRUE(EmbedsDejaVu(pdf)) << PopplerOutput("pdffonts", pdf);
}
#endif

}  // namespace

// The language of the messages on Windows: Russian as the tests run it, and
// English with --lang en (the last --lang given counts).
TEST_F(WindowsCli, SpeaksEnglishWithLangEn) {
  Start(Controller());
  const CliResult russian = Windows({"--lang", "ru", "identify"});
  ASSERT_EQ(russian.status, 0) << russian.err;
  EXPECT_EQ(WithLf(russian.out).rfind("Контроллер \"Орванта\", ID=", 0), 0u) << russian.out;
  const CliResult english = Windows({"--lang", "en", "identify"});
  ASSERT_EQ(english.status, 0) << english.err;
  EXPECT_EQ(WithLf(english.out).rfind("Controller \"Orvanta\", ID=", 0), 0u) << english.out;
  const CliResult missing = Windows({"--lang", "en", "write-config", "C:\\no-such-profile.ovp"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(WithLf(missing.err), "orvanta-cli: C:\\no-such-profile.ovp: file not found\n");
}
