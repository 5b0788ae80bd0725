// Bad input to orvanta-cli.exe under Wine: a COM port that is missing, busy
// or no serial port at all, and names Windows cannot hold (profiles, files
// to write). Each gets its own message and loses nothing; the unit tests of
// these rules, cross-built, pass under Wine too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "common/terminal_program.h"
#include "sim/controller.h"
#include "sim/pty_host.h"
#include "windows/wine_environment.h"

using wine::WineEnvironment;
using wine::WinePath;
using wine::WithLf;

namespace {

namespace fs = std::filesystem;
using testutil::CliResult;

const std::string kGeneral = "orvanta-cli: Выбранный COM-порт не найден или занят.\n";

class WindowsBadInput : public testing::Test {
 protected:
  std::unique_ptr<orvanta::sim::PtyHost> host;
  testutil::TempDir files;

  // The simulated controller behind COM7.
  void Start() {
    orvanta::sim::Options options;
    options.liveIntervalMs = 0;
    host = std::make_unique<orvanta::sim::PtyHost>(options);
    std::string error;
    ASSERT_TRUE(host->Start(&error)) << error;
    WineEnvironment::instance->PointCom7At(host->DevicePath());
  }
  void TearDown() override {
    if (host) host->Stop();
  }
  CliResult Windows(std::vector<std::string> args, const std::string& port = "COM7") {
    args.insert(args.begin(), {"--port", port});
    return WineEnvironment::instance->RunWindowsCli(args, {});
  }
  uint64_t BytesReceived() {
    return host->Inspect([](const orvanta::sim::Controller& c) { return c.Count().bytesIn; });
  }
};

TEST(WindowsUnitTests, PassUnderWine) {
  if (std::string(ORVANTA_WINDOWS_UNIT_TESTS).empty()) GTEST_SKIP() << "the Windows build made no unit tests";
  const CliResult run = WineEnvironment::instance->RunWindows(ORVANTA_WINDOWS_UNIT_TESTS, {});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

struct PortCase {
  const char* label;
  std::string port;
  std::string reason;  // the line after the general one
};

// A name that is no COM port, or one that is not there: the second line says
// which, the exit status is that of any failed open.
TEST_F(WindowsBadInput, PortsThatDoNotOpenSayWhy) {
  testutil::WriteAll(files / "profile.ovp", std::string(164, '\0'));
  const std::string file = WinePath(files / "profile.ovp");
  const PortCase cases[] = {
      {"missing", "COM9", "Устройство COM9 не найдено: контроллер не подключен или порт назван неверно."},
      // A port the system names whose device is gone (COM8 of the prefix
      // leads to no device): Wine opens it, as it does an adapter pulled out.
      {"unplugged", "COM8", "Устройство COM8 не найдено: контроллер не подключен или порт назван неверно."},
      {"misspelt", "COMX", "Устройство COMX не найдено: контроллер не подключен или порт назван неверно."},
      {"null device", "NUL", "NUL — не последовательный порт (это файл или другое устройство). Выберите COM-порт контроллера."},
      {"printer", "lpt1", "lpt1 — не последовательный порт (это файл или другое устройство). Выберите COM-порт контроллера."},
      {"a file", file, file + " — не последовательный порт (это файл или другое устройство). Выберите COM-порт контроллера."},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.label);
    const CliResult run = Windows({"identify"}, c.port);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(WithLf(run.err), kGeneral + c.reason + "\n");
  }
  EXPECT_EQ(testutil::ReadAll(files / "profile.ovp"), std::string(164, '\0'));
}

// Windows opens a COM port for one program at a time: the port another
// program holds is busy, not missing, and opens once it is let go.
TEST_F(WindowsBadInput, AHeldComPortIsBusyNotMissing) {
  Start();
  {
    // A terminal program on the Linux side has the device, marked exclusive.
    const testutil::TerminalProgram terminal(host->DevicePath());
    ASSERT_TRUE(terminal.Holds());
    const CliResult busy = Windows({"identify"});
    if (busy.status == 0) GTEST_SKIP() << "Wine's server opened a port marked exclusive (it runs with CAP_SYS_ADMIN)";
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(WithLf(busy.err), kGeneral + "Порт COM7 занят другой программой.\n");
  }
  const CliResult freed = Windows({"identify"});
  EXPECT_EQ(freed.status, 0) << freed.err;
}

struct NameCase {
  std::vector<std::string> args;
  std::string message;
};

// A file name Windows cannot hold is refused before anything reaches the
// controller: the console would swallow "con.ovp", and "a.ovp." would be
// written as "a.ovp".
TEST_F(WindowsBadInput, NamesWindowsCannotHoldAreRefusedBeforeTheLine) {
  Start();
  testutil::WriteAll(files / "a.ovp", "kept");
  const auto in = [&](const char* name) { return WinePath(files / name); };
  const NameCase cases[] = {
      {{"read-config", in("con.ovp")},
       "orvanta-cli: OUT: Имя файла \"con.ovp\" Windows отводит устройству con: записанное туда пропадёт.\n"},
      {{"read-config", in("Com3.backup.ovp")},
       "orvanta-cli: OUT: Имя файла \"Com3.backup.ovp\" Windows отводит устройству Com3: записанное туда пропадёт.\n"},
      {{"read-config", in("a.ovp.")},
       "orvanta-cli: OUT: Имя файла \"a.ovp.\" кончается точкой или пробелом: Windows их отбрасывает.\n"},
      {{"reports", "--last", "5", "--format", "csv", "--out", in("12:30.csv")},
       "orvanta-cli: --out: В имени файла \"12:30.csv\" есть символ \":\", недопустимый в Windows.\n"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const CliResult run = Windows(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(WithLf(run.err), c.message);
  }
  EXPECT_EQ(BytesReceived(), 0u) << "nothing reached the controller";
  EXPECT_EQ(testutil::ReadAll(files / "a.ovp"), "kept");
}

// Profile files whose names Windows cannot hold (made on another system) are
// left out of the list and said why; nothing is deleted.
TEST_F(WindowsBadInput, ProfilesLeaveOutNamesWindowsCannotHold) {
  for (const char* name : {"a.ovp", "con.ovp", "Truck: 12.ovp", "b..ovp"})
    testutil::WriteAll(files / name, std::string(164, '\0'));
  const CliResult listed = WineEnvironment::instance->RunWindowsCli({"profiles", "--dir", WinePath(files.path())}, {});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(WithLf(listed.out), "a\n");
  const std::string err = WithLf(listed.err);
  EXPECT_NE(err.find("con.ovp: Имя \"con\" Windows отводит устройству"), std::string::npos) << err;
  EXPECT_NE(err.find("b..ovp: Имя профиля не может кончаться точкой или пробелом"), std::string::npos) << err;
  for (const char* name : {"con.ovp", "Truck: 12.ovp", "b..ovp"}) EXPECT_TRUE(fs::exists(files / name)) << name;
}

// A folder that cannot be written: the file and the cause, nothing else written.
TEST_F(WindowsBadInput, UnwritableFolderIsToldWithThePath) {
  Start();
  testutil::WriteAll(files / "file", "x");
  const std::string out = WinePath(files / "file" / "c.ovp");
  const CliResult run = Windows({"read-config", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(WithLf(run.err), "orvanta-cli: cannot write " + out + ": папка не найдена\n");
  EXPECT_EQ(testutil::ReadAll(files / "file"), "x");
}

}  // namespace
