// orvanta-cli.exe, the Windows build, under Wine against the simulated
// controller: the pseudo-terminal is Wine's COM7 (HKLM\Software\Wine\Ports),
// and what the Windows program does and writes is compared with what the
// Linux program does and writes against the same controller.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "firmware/firmware_image.h"
#include "sim/pty_host.h"
#include "text/cp1251.h"

using namespace orvanta;

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testutil::CliResult;

// Runs `program` with its output going to files, and waits for the program
// alone: Wine's own helper processes inherit the output and outlive the
// program, so reading pipes to their end could wait as long as they live.
CliResult RunToFiles(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, const fs::path& outputDir) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& mine : environment)
      replaced = replaced || entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
    if (!replaced) entries.push_back(entry);
  }
  entries.insert(entries.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string out = (outputDir / "stdout").string(), err = (outputDir / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  CliResult result;
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  result.status = spawned == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = testutil::ReadAll(out);
  result.err = testutil::ReadAll(err);
  return result;
}

// Wine's programs: the loader of 64-bit programs and the server.
std::string FindWineProgram(const char* name) {
  std::vector<fs::path> places{"/usr/lib/wine", "/usr/bin"};
  if (const char* path = std::getenv("PATH")) {
    std::string list = path;
    for (size_t start = 0, end; start <= list.size(); start = end + 1) {
      end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      if (end > start) places.emplace_back(list.substr(start, end - start));
    }
  }
  for (const fs::path& dir : places)
    if (fs::exists(dir / name)) return (dir / name).string();
  return {};
}

// The Wine path of a file of this machine (Wine's drive Z: is the root).
std::string WinePath(const fs::path& path) {
  std::string text = "Z:" + path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// Console output on Windows ends its lines with CR LF (the C library's text
// mode); the text itself must be the Linux program's.
std::string WithLf(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// One Wine prefix and one COM7 for the whole run: making a prefix takes far
// longer than any test here.
class WineEnvironment : public testing::Environment {
 public:
  static WineEnvironment* const instance;

  void SetUp() override {
    wine_ = FindWineProgram("wine64");
    server_ = FindWineProgram("wineserver");
    ASSERT_FALSE(wine_.empty()) << "wine64 is not installed";
    ASSERT_FALSE(server_.empty()) << "wineserver is not installed";
    environment_ = {"WINEPREFIX=" + (dir_ / "prefix").string(), "WINEDEBUG=-all",
                    // No Mono or Gecko installer: the program needs neither.
                    "WINEDLLOVERRIDES=mscoree,mshtml=", "DISPLAY=", "WAYLAND_DISPLAY=", "TZ=UTC",
                    // Wine reads the command line in the locale's character set.
                    "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    const CliResult reg = Run(wine_, {"reg", "add", "HKLM\\Software\\Wine\\Ports", "/v", "COM7", "/d",
                                      ComLink().string(), "/f"});
    ASSERT_EQ(reg.status, 0) << reg.out << reg.err;
    // The device links are made when the server starts; a persistent server
    // then serves every program of the run without starting again.
    Run(server_, {"-k"});
    Run(server_, {"-w"});
    Run(server_, {"-p"});
  }

  void TearDown() override { Run(server_, {"-k"}); }

  CliResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& extraEnvironment = {}) const {
    std::vector<std::string> environment = environment_;
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    return RunToFiles(program, args, environment, dir_.path());
  }
  CliResult RunWindowsCli(const std::vector<std::string>& args, const std::vector<std::string>& environment) const {
    // Russian messages, as the Linux program's (tests/common/run_cli.h),
    // whatever language the Wine prefix reports.
    std::vector<std::string> all{ORVANTA_WINDOWS_CLI, "--lang", "ru"};
    all.insert(all.end(), args.begin(), args.end());
    return Run(wine_, all, environment);
  }
  // What COM7 names: a link that each test points at its controller's device.
  fs::path ComLink() const { return dir_ / "com7.tty"; }
  const fs::path& Dir() const { return dir_.path(); }

 private:
  testutil::TempDir dir_;
  std::string wine_, server_;
  std::vector<std::string> environment_;
};
WineEnvironment* const WineEnvironment::instance =
    static_cast<WineEnvironment*>(testing::AddGlobalTestEnvironment(new WineEnvironment));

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
    const fs::path link = WineEnvironment::instance->ComLink();
    std::error_code ignored;
    fs::remove(link, ignored);
    fs::create_symlink(host->DevicePath(), link);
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
    // Records of 80 bytes and their text; bytes 16-31 hold the time of writing.
    for (size_t at = 0; at + 80 <= bytes.size();) {
      std::memset(bytes.data() + at + 16, 0, 16);
      uint32_t textSize = 0;
      std::memcpy(&textSize, bytes.data() + at + 76, 4);
      at += 80 + textSize;
    }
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
