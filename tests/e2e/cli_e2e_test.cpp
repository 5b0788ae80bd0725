// orvanta-cli as a user's script calls it, against the simulated controller:
// outputs, files and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/terminal_program.h"
#include "e2e/cli_fixture.h"

using namespace orvanta;

namespace {
namespace fs = std::filesystem;
using testutil::CliResult;
using testutil::RunCli;

using Cli = CliOnSimulator;

TEST_F(Cli, IdentifyPrintsTheIdentityLine) {
  Start();
  // The simulator's default options supply the ID and versions, so the whole line can be compared,
  // its newline included.
  const CliResult o = Run({"identify"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "Контроллер \"Орванта\", ID=4. Версия ПО: m07.12 p03.05 (GPS)\n");
}

// Status 3 stands for a failed authorization, whether the password is absent or wrong.
TEST_F(Cli, PasswordDecidesTheExitStatus) {
  orvanta::sim::Options options;
  options.password = "s3cret";
  Start(options);
  EXPECT_EQ(Run({"status"}).status, 3);  // no terminal to ask on
  EXPECT_EQ(Run({"--password", "wrong", "status"}).status, 3);
  EXPECT_EQ(Run({"--password", "s3cret", "status"}).status, 0);
}

// The password from a file only its owner may read, or from the
// environment: neither shows in the process list.
TEST_F(Cli, PasswordFromAFileOrTheEnvironment) {
  orvanta::sim::Options options;
  options.password = "s3cret";
  Start(options);
  const std::string file = File("password");
  testutil::WriteAll(file, "s3cret\nsecond line ignored\n");
  // The mode has to be set explicitly: the same file is refused further down once its group may
  // read it.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(Run({"--password-file", file, "status"}).status, 0);
  EXPECT_EQ(Run({"status"}, {"ORVANTA_PASSWORD=s3cret"}).status, 0);
  EXPECT_EQ(Run({"status"}, {"ORVANTA_PASSWORD=wrong"}).status, 3);
  EXPECT_EQ(Run({"--password-file", file, "status"}, {"ORVANTA_PASSWORD=wrong"}).status, 0);  // the file wins
  // A new password from a file as well.
  const std::string next = File("next");
  testutil::WriteAll(next, "n3xt\n");
  ASSERT_EQ(::chmod(next.c_str(), 0600), 0);
  // The old password opens the connection and the first line of `next` becomes the new one; the
  // status call after it proves the change by logging in with `next`.
  EXPECT_EQ(Run({"--password-file", file, "set-password", "--file", next}).status, 0);
  EXPECT_EQ(Run({"--password-file", next, "status"}).status, 0);
  // Puts the first password back, so `file` matches the controller again and the refusals below do
  // not come from an outdated password.
  EXPECT_EQ(Run({"--password-file", next, "set-password", "--file", file}).status, 0);
  // A new password given both as an argument and as a file is a usage error, even though the login
  // itself would succeed.
  EXPECT_EQ(Run({"--password-file", file, "set-password", "x", "--file", next}).status, 2);

  // One group-read bit is enough for a refusal. The message has to tell the user the cure, chmod
  // 600, without quoting the password from the file.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const CliResult readable = Run({"--password-file", file, "status"});
  EXPECT_EQ(readable.status, 2);
  EXPECT_NE(readable.err.find("chmod 600"), std::string::npos) << readable.err;
  EXPECT_EQ(readable.err.find("s3cret"), std::string::npos);
  EXPECT_EQ(Run({"--password-file", File("missing"), "status"}).status, 2);
  // This device yields neither a newline nor an end of file, so a status at all shows that the
  // program does not read on waiting for one.
  EXPECT_EQ(Run({"--password-file", "/dev/zero", "status"}).status, 2);
  EXPECT_EQ(Run({"--password", "s3cret", "--password-file", file, "status"}).status, 2);
}

TEST_F(Cli, UsageErrorsAndMissingPorts) {
  // RunCli is called directly because the fixture's Run would add --port, and the missing port is
  // what is tested here. Status 2 means unusable arguments or input files, status 1 a port or
  // controller that failed.
  EXPECT_EQ(RunCli({"status"}).status, 2);
  const CliResult missing = RunCli({"--port", "/dev/no-such-port", "status"});
  EXPECT_EQ(missing.status, 1);
  // The reason follows on the next line.
  EXPECT_EQ(missing.err,
            "orvanta-cli: Выбранный COM-порт не найден или занят.\nУстройство /dev/no-such-port не найдено: "
            "контроллер не подключен или порт назван неверно.\n");
  // From here on a controller is there to answer, so each status 2 below comes from the arguments
  // or the file and not from the port.
  Start();
  EXPECT_EQ(Run({"set-id", "70000"}).status, 2);
  EXPECT_EQ(Run({"reset-stats", "zz"}).status, 2);
  EXPECT_EQ(Run({"test-call", "123"}).status, 2);
  EXPECT_EQ(Run({"reports", "--last", "5"}).status, 2);  // no --out
  // Ten bytes, where a profile written by read-config has 164. The temporary stream closes at the
  // end of the statement, so the content is on disk before the program opens the file.
  std::ofstream(File("short.ovp")) << "ten bytes!";
  EXPECT_EQ(Run({"write-config", File("short.ovp")}).status, 2);
  std::ofstream(File("bad.prg")) << std::string(300, 'x');
  EXPECT_EQ(Run({"firmware-update", File("bad.prg")}).status, 2);
}

// A port that does not open says why on the line after the general one, with
// the exit status of every failed open.
TEST_F(Cli, PortsThatDoNotOpenSayWhy) {
  Start();
  const std::string port = host->DevicePath();
  std::ofstream(File("profile.ovp")) << std::string(164, '\0');
  const std::string general = "orvanta-cli: Выбранный COM-порт не найден или занят.\n";
  {
    // A terminal program has the controller's port, marked exclusive.
    const testutil::TerminalProgram terminal(port);
    ASSERT_TRUE(terminal.Holds());
    const CliResult busy = Run({"identify"});
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.err.rfind(general + "Порт " + port + " занят программой ", 0), 0u) << busy.err;
  }
  const CliResult file = RunCli({"--port", File("profile.ovp"), "identify"});
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.err, general + File("profile.ovp") +
                          " — не последовательный порт (это файл или другое устройство). Выберите COM-порт "
                          "контроллера.\n");
  const CliResult null = RunCli({"--port", "/dev/null", "identify"});
  EXPECT_EQ(null.status, 1);
  EXPECT_NE(null.err.find("/dev/null — не последовательный порт"), std::string::npos) << null.err;
  EXPECT_EQ(Run({"identify"}).status, 0) << "the port let go opens";
}

// A profile or an export that cannot be written says which file and why;
// nothing else is written in its place.
TEST_F(Cli, UnwritableFolderIsToldWithThePath) {
  Start();
  std::ofstream(File("file")) << "x";
  const std::string out = (dir / "file" / "c.ovp").string();
  const CliResult written = Run({"read-config", out});
  EXPECT_EQ(written.status, 1);
  EXPECT_EQ(written.err, "orvanta-cli: cannot write " + out + ": на месте папки в пути стоит файл\n");
  // An export that cannot be created was a silent exit status 1.
  const std::string csv = (dir / "file" / "r.csv").string();
  const CliResult exported = Run({"reports", "--last", "5", "--format", "csv", "--out", csv});
  EXPECT_EQ(exported.status, 1);
  EXPECT_NE(exported.err.find("orvanta-cli: Ошибка записи файла на диск.\nФайл: " + csv +
                              "\nОшибка: на месте папки в пути стоит файл\n"),
            std::string::npos)
      << exported.err;
  EXPECT_EQ(testutil::ReadAll(File("file")), "x");
}

TEST_F(Cli, ConfigurationGoesToAProfileFileAndBack) {
  Start();
  ASSERT_EQ(Run({"read-config", File("c.ovp")}).status, 0);
  EXPECT_EQ(fs::file_size(File("c.ovp")), 164u);
  EXPECT_EQ(Run({"write-config", File("c.ovp")}).status, 0);
  // With --verify the configuration is read back after the write and compared. The simulator keeps
  // what it was sent, so the status is 0; a difference would give 4.
  EXPECT_EQ(Run({"write-config", "--verify", File("c.ovp")}).status, 0);
  // Showing a profile needs only the file, so no port is passed.
  const CliResult shown = RunCli({"show-config", File("c.ovp"), "--json"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("apn"), std::string::npos);
}

TEST_F(Cli, ReportsAreExported) {
  Start();
  const CliResult o = Run({"reports", "--last", "300", "--out", File("r.csv"), "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::ifstream in(File("r.csv"));
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  // 300 reports and a header make at most 301 lines. Requiring at least 291 leaves room for up to
  // ten skipped reports, while an export that stopped early would still fail.
  EXPECT_GT(lines, 290u);  // a header and the reports but those of event 30
  EXPECT_LE(lines, 301u);
  EXPECT_EQ(Run({"reports", "--new", "--out", File("r.gpx"), "--format", "gpx"}).status, 0);
}

TEST_F(Cli, SilentControllerFailsAndWritesNoExport) {
  orvanta::sim::Options options;
  // With 1 every request goes unanswered, the repeats included, so the command has to give up.
  options.silentEvery = 1;
  Start(options);
  const CliResult o = Run({"reports", "--last", "10", "--out", File("r.txt")});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Контроллер не отвечает."), std::string::npos);
  // A failed export must not leave a file behind that a script could take for a finished one.
  EXPECT_FALSE(fs::exists(File("r.txt")));
  EXPECT_EQ(Run({"identify"}).status, 1);
}

// The controller's configuration against a profile: what writing it would
// change, and nothing once it is written.
TEST_F(Cli, DiffConfigAgainstTheController) {
  Start();
  ASSERT_EQ(Run({"read-config", File("c.ovp")}).status, 0);
  std::string bytes = testutil::ReadAll(File("c.ovp"));
  // Only this byte changes, so exactly one field differs. A low byte of 0x14 becomes 0x15, one
  // port higher; 0xFF wraps to 0, which is still a difference.
  bytes[4] = char(bytes[4] + 1);  // the server port's low byte
  testutil::WriteAll(File("changed.ovp"), bytes);
  const CliResult before = Run({"diff-config", "--exit-code", File("changed.ovp")});
  // With --exit-code a difference is reported as 4, which keeps it apart from the failures 1, 2
  // and 3.
  EXPECT_EQ(before.status, 4) << before.err;
  // rfind with position 0 is a starts-with test. Together with the next check, where the first
  // newline is also the last character, it proves that the output is a single line about this one
  // field.
  EXPECT_EQ(before.out.rfind("serverPort: ", 0), 0u) << before.out;
  EXPECT_EQ(before.out.find('\n'), before.out.size() - 1) << before.out;
  ASSERT_EQ(Run({"write-config", "--verify", File("changed.ovp")}).status, 0);
  // The same comparison now gives 0, so the difference above came from the controller's old value
  // and the write removed it.
  EXPECT_EQ(Run({"diff-config", "--exit-code", File("changed.ovp")}).status, 0);
}

TEST_F(Cli, StatusAndStatisticsAsJson) {
  Start();
  const CliResult status = Run({"status", "--json"});
  EXPECT_EQ(status.status, 0);
  EXPECT_NE(status.out.find("\"writePointer\""), std::string::npos);
  const CliResult stats = Run({"stats"});
  EXPECT_EQ(stats.status, 0);
  // Without --json the values are printed as a name, a colon and the value, so the name is looked
  // for without quotes.
  EXPECT_NE(stats.out.find("operatingTime: "), std::string::npos);
}
}  // namespace
