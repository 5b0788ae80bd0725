// The command line program as a user runs it: output, exit status and the
// one-line error message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "config/defaults.h"
#include "config/text_fields.h"
#include "profiles/profile_list.h"
#include "version/version.h"

using namespace orvanta;

namespace {
using testutil::CliResult;
using testutil::RunCli;

// Each test gets its own fixture object and with it its own directory, so files written by one
// test are not seen by another.
class CliTest : public testing::Test {
 protected:
  // Checks a refused run: status 2, nothing on stdout and a single line on stderr. The ASSERT
  // inside leaves only this helper, so the calling test goes on with its next check.
  void ExpectUsageError(const CliResult& result) {
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.out.empty());
    // Must come before the newline check: for an empty string find gives npos and size() - 1 wraps
    // to the same value, so the comparison below would pass without any message.
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  }
  // Saves a default configuration with a few known values as a profile and returns its path. The
  // file is the bare bytes of the record, with no header around them.
  std::filesystem::path WriteProfile(const std::string& name) {
    DeviceConfig record = ProfileList::DefaultConfiguration();
    SetServerIp(&record, "192.168.0.1");
    SetPhone(&record, PhoneField::SmsNumber1, "79001234567");
    // A line break and a terminal escape sequence in the login show whether the output escapes
    // control characters. Printed raw, they would split the field's line and clear the user's
    // screen.
    SetText(&record, GprsTextField::Login, "line\nbreak\x1b[2J");
    SetText(&record, GprsTextField::Password, "s3cret");
    const auto path = dir / name;
    testutil::WriteAll(path, std::string(reinterpret_cast<const char*>(&record), sizeof record));
    return path;
  }

  testutil::TempDir dir;
};

TEST_F(CliTest, ShowConfigPrintsEveryFieldWithSecretsHidden) {
  const auto path = WriteProfile("Truck.ovp");
  const CliResult result = RunCli({"show-config", path.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // The SIM PIN is not set by WriteProfile, so its "set" comes from the default configuration.
  // Entries that end after the colon check only that the field is listed, because their values are
  // left to the defaults.
  for (const char* line : {"serverIp: 192.168.0.1\n", "smsNumber1: 79001234567\n", "password: set\n",
                           "simPin: set\n", "login: \"line\\nbreak\\u001b[2J\"\n", "hwMode.navSystem: ",
                           "log.analog.2.filter: ", "sms2.events.edges.IN5.falling: "})
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
  // The hidden password must not turn up anywhere in the output, not just be missing from its own
  // line.
  EXPECT_EQ(result.out.find("s3cret"), std::string::npos);
}

TEST_F(CliTest, ShowConfigJsonParsesAndCanShowSecrets) {
  const auto path = WriteProfile("Truck.ovp");
  const CliResult result = RunCli({"show-config", "--json", "--show-secrets", path.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["serverIp"], "192.168.0.1");
  EXPECT_EQ(json["password"], "s3cret");
  // Compared with the default rather than a literal, so a changed default PIN does not break the
  // test.
  EXPECT_EQ(json["simPin"], ConfigDefaults{}.simPin);
  EXPECT_EQ(json["hwMode"]["inputMode"].size(), 5u);
}

TEST_F(CliTest, ProfilesListsWhatTheProgramWouldOffer) {
  // Written out of order on purpose: the expected list is sorted, puts the Cyrillic name after the
  // Latin ones and drops the extension.
  WriteProfile("b.ovp");
  WriteProfile("Грузовик.ovp");
  WriteProfile("a.ovp");
  // Five bytes are too few for a configuration record, so this file must be missing from the list
  // although its extension fits.
  testutil::WriteAll(dir / "c.ovp", "short");
  const CliResult listed = RunCli({"profiles", "--dir", dir.path().string()});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "a\nb\nГрузовик\n");
  // The directory may come from --dir or from ORVANTA_HOME, and both ways must give the same list.
  EXPECT_EQ(RunCli({"profiles"}, {"ORVANTA_HOME=" + dir.path().string()}).out, listed.out);
}

// Files whose names the profile rule refuses are not listed, and said so on
// stderr: the list on stdout stays what scripts read.
TEST_F(CliTest, ProfilesTellsTheFilesItLeavesOut) {
  WriteProfile("a.ovp");
  WriteProfile("Truck: 12.ovp");
  WriteProfile("nul.ovp");
  const CliResult listed = RunCli({"profiles", "--dir", dir.path().string()});
  // Names left out are a notice, not a failure: the status stays 0 so that scripts can still use
  // the list.
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "a\n");
  // The whole of stderr is compared, which fixes one line per refused file, the full path in it,
  // and the reason that belongs to that name.
  EXPECT_EQ(listed.err,
            "orvanta-cli: " + (dir / "Truck: 12.ovp").string() +
                ": Имя профиля не может содержать символ \":\": Windows не допускает его в именах файлов.\n"
                "orvanta-cli: " + (dir / "nul.ovp").string() +
                ": Имя \"nul\" Windows отводит устройству: профиль с таким именем не сохранить в файл.\n");
  // Leaving a file out of the list must not remove it from the disk.
  EXPECT_TRUE(std::filesystem::exists(dir / "nul.ovp"));
}

TEST_F(CliTest, CalibrationShowsTablesAndPoints) {
  // The number after the dash counts sensors from 0 while the output counts from 1, so 0031-2 is
  // shown as sensor 3. That section holds no points but still counts as a table.
  testutil::WriteAll(dir / "Calibrate.ini", "[KMRobj=0031-0]\r\n0010=5.0\r\n0020=15.0\r\n[KMRobj=0031-2]\r\n");
  const CliResult result = RunCli({"calibration", "--file", (dir / "Calibrate.ini").string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Table 31 sensor 1 (ДУЖ №1): 2 points\n  10 = 5.0 l\n  20 = 15.0 l\n"
            "Table 31 sensor 3 (ДУЖ №3): 0 points\n");
  const CliResult json = RunCli({"calibration", "--json", "--all"}, {"ORVANTA_HOME=" + dir.path().string()});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto tables = nlohmann::json::parse(json.out);
  // The two points rise 1 litre per unit, and the last slope carries on beyond them: 15 + (255 -
  // 20) = 250.
  EXPECT_EQ(tables[0]["values"][255], 250.0);
  // The second table has no points, and its values then equal their index: 7 gives 7.0.
  EXPECT_EQ(tables[1]["values"][7], 7.0);
}

// Every bit of the record shows, those no page owns as raw values, so two
// profiles that differ anywhere show a difference; empty secrets say so.
TEST_F(CliTest, ShowConfigShowsTheBitsNoPageOwns) {
  // The bits are added with |= so that the defaults around them stay. Each one must come back at
  // its own place in the hexadecimal value: bits 20 and 31 of Hw_Mode give 0x80100000.
  DeviceConfig record = ProfileList::DefaultConfiguration();
  record.flags |= 1u << 20;
  record.sms |= 1u << 9;
  record.log |= 1u << 15;
  record.Hw_Mode |= (1u << 20) | (1u << 31);
  record.gprsOmit |= 0x80;
  record.sms2Events |= 0x4000;
  record.voice |= 1u << 25;
  record.unused159 = 7;
  // An empty PIN has a marker value of its own, while an empty password is all zero bytes. Both
  // must read "not set".
  record.simPin = kEmptyPin;
  std::memset(record.password, 0, sizeof record.password);
  testutil::WriteAll(dir / "bits.ovp", std::string(reinterpret_cast<const char*>(&record), sizeof record));
  const CliResult result = RunCli({"show-config", (dir / "bits.ovp").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // sms1.events.reserved is expected to be zero while the sms2 word has a bit set, which catches a
  // mix-up of the two message records.
  for (const char* line : {"flags.reserved: 0x00100000\n", "sms.reserved: 0x00000200\n", "log.reserved: 0x00008000\n",
                           "hwMode.reserved: 0x80100000\n", "gprsOmit.reserved: 0x80\n",
                           "sms2.events.reserved: 0x4000\n", "sms1.events.reserved: 0x0000\n",
                           "voice.reserved: 0x02000000\n", "unused159: 7\n", "password: not set\n",
                           "simPin: not set\n"})
    EXPECT_NE(result.out.find(line), std::string::npos) << line;
}

// diff-config lists each differing field with both values as the pages
// show them; --exit-code makes a difference exit 4.
TEST_F(CliTest, DiffConfigListsWhatDiffers) {
  DeviceConfig a = ProfileList::DefaultConfiguration();
  // Starting from a copy leaves exactly the two fields changed below as differences. The speed is
  // changed first but expected last, so the output follows the program's field order.
  DeviceConfig b = a;
  b.logSpeed = 10;
  b.serverPort = uint16_t(a.serverPort + 1);
  testutil::WriteAll(dir / "a.ovp", std::string(reinterpret_cast<const char*>(&a), sizeof a));
  testutil::WriteAll(dir / "b.ovp", std::string(reinterpret_cast<const char*>(&b), sizeof b));
  const std::string pa = (dir / "a.ovp").string(), pb = (dir / "b.ovp").string();

  // With --exit-code an equal pair still gives 0. The same option on the differing pair below
  // gives 4, and without it that pair gives 0.
  const CliResult same = RunCli({"diff-config", pa, pa, "--exit-code"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "No differences.\n");
  const CliResult text = RunCli({"diff-config", pa, pb});
  EXPECT_EQ(text.status, 0);
  // The stored speed is shown times 1.853, rounded by adding 0.5 and cutting off the fraction: 10
  // * 1.853 + 0.5 = 19.03, shown as 19.
  EXPECT_EQ(text.out, "serverPort: " + std::to_string(a.serverPort) + " -> " + std::to_string(b.serverPort) +
                          "\nlogSpeed: " + std::to_string(long(a.logSpeed * 1.853 + 0.5)) + " км/час -> 19 км/час\n");
  const CliResult json = RunCli({"diff-config", "--json", "--exit-code", pa, pb});
  EXPECT_EQ(json.status, 4);
  const auto parsed = nlohmann::json::parse(json.out);
  // An ASSERT, because reading element 1 of a constant JSON array that is shorter is undefined
  // behaviour.
  ASSERT_EQ(parsed["differences"].size(), 2u);
  EXPECT_EQ(parsed["differences"][1]["field"], "logSpeed");
  EXPECT_EQ(parsed["differences"][1]["second"], "19 км/час");
  // An unreadable file gives 2, so a script using --exit-code can tell it from a difference, which
  // gives 4.
  ExpectUsageError(RunCli({"diff-config", pa, (dir / "missing.ovp").string()}));
  ExpectUsageError(RunCli({"diff-config", pa}));  // one file needs --port
}

// Without a Calibrate.ini in the data directory there are no tables yet.
TEST_F(CliTest, CalibrationWithoutAFileHasNoTables) {
  const CliResult text = RunCli({"calibration"}, {"ORVANTA_HOME=" + dir.path().string()});
  EXPECT_EQ(text.status, 0) << text.err;
  // The text names the path that was looked for, so the user sees where the file belongs. A
  // missing file given by --file is a usage error instead.
  EXPECT_EQ(text.out, "No calibration tables (no " + (dir / "Calibrate.ini").string() + ").\n");
  const CliResult json = RunCli({"calibration", "--json"}, {"ORVANTA_HOME=" + dir.path().string()});
  EXPECT_EQ(json.status, 0);
  // Still valid JSON, so a script parses an empty list instead of meeting a sentence.
  EXPECT_EQ(json.out, "[]\n");
}

// A FIFO or a device named as a file is refused at once, never read.
TEST_F(CliTest, FilesThatAreNoRegularFilesAreRefused) {
  // Opening a FIFO for reading waits for a writer, and /dev/zero has no end. A command that tried
  // to read either would hang or run on rather than report an error.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const std::string& path : {(dir / "fifo").string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    // Three commands that take a file are tried, since each of them must refuse such a path before
    // reading it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"calibration", "--file", path},
                                                std::vector<std::string>{"show-config", path},
                                                std::vector<std::string>{"diff-config", path, path}}) {
      const CliResult result = RunCli(args);
      ExpectUsageError(result);
      EXPECT_NE(result.err.find("это не обычный файл"), std::string::npos) << result.err;
    }
  }
}

// The help says which commands are sent once and why, and why a password
// on the command line is unsafe.
TEST_F(CliTest, HelpTellsWhatIsSentOnceAndWherePasswordsAreSafe) {
  // These commands act on the controller or change what it holds, so a blind repeat could do the
  // action twice.
  for (const char* command : {"test-call", "melody", "output", "reset-counter", "delete-reports", "battery-off",
                              "reset-stats"}) {
    const CliResult help = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find("sent once"), std::string::npos) << command;
  }
  // The counter-check: a command that only reads must not carry the note, which would otherwise
  // prove nothing about the list above.
  EXPECT_EQ(RunCli({"status", "--help"}).out.find("sent once"), std::string::npos);
  const CliResult help = RunCli({"--help"});
  for (const char* text : {"--password-file", "ORVANTA_PASSWORD", "process list"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

// --help and --version answer without a subcommand (which every other run
// needs) and without a controller: status 0, the text on stdout, nothing on
// stderr.
TEST_F(CliTest, HelpAndVersionNeedNoSubcommand) {
  const std::string version(orvanta::kVersion);
  // The program and the core library report the same version constant, each on its own line.
  const std::string versionText = "orvanta-cli " + version + "\norvanta core " + version + "\n";
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // the whole output, or a line it holds when `whole` is false
    bool whole;
  };
  // The port in the third case does not exist, so a run that tried to open it before answering
  // would fail. Help is matched by one line only, which lets other options be added without
  // touching this test.
  const Case cases[] = {
      {{"--version"}, versionText, true},
      {{"--lang", "en", "--version"}, versionText, true},
      {{"--port", "/dev/no-such-port", "--version"}, versionText, true},
      {{"--help"}, "  --version                   Print the version and exit\n", false},
  };
  for (const Case& c : cases) {
    // Adds the arguments to any failure message in this round, since the checks below do not name
    // the case.
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    if (c.whole)
      EXPECT_EQ(result.out, c.expected);
    else
      EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
  }
}

TEST_F(CliTest, CalibrationLineWithoutEqualsIsSkippedWithAWarning) {
  testutil::WriteAll(dir / "blank.ini", "[KMRobj=0031-0]\r\n0010=5.0\r\ngarbage\r\n[KMRobj=0032-1]\r\n0020=7.0\r\n");
  const CliResult result = RunCli({"calibration", "--file", (dir / "blank.ini").string()});
  EXPECT_EQ(result.status, 0);
  // Found only if the section after the bad line was still read.
  EXPECT_NE(result.out.find("Table 32 sensor 2"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("first at line 3"), std::string::npos) << result.err;
}

TEST_F(CliTest, BadInputGivesStatus2AndOneLine) {
  testutil::WriteAll(dir / "long.ovp", std::string(165, 'x'));
  testutil::WriteAll(dir / "bad.ini", "[KMRobj=0031-0]\r\n0010=5.0\r\ngarbage\r\n");
  ExpectUsageError(RunCli({"show-config", (dir / "long.ovp").string()}));
  ExpectUsageError(RunCli({"show-config", (dir / "missing.ovp").string()}));
  ExpectUsageError(RunCli({"calibration", "--file", (dir / "missing.ini").string()}));
  ExpectUsageError(RunCli({"profiles", "--dir", (dir / "missing").string()}));
  // A run without arguments is refused because a subcommand is required, while --help alone,
  // checked at the end, succeeds.
  ExpectUsageError(RunCli({}));
  ExpectUsageError(RunCli({"no-such-command"}));
  ExpectUsageError(RunCli({"profiles", "--bogus"}));
  EXPECT_EQ(RunCli({"--help"}).status, 0);
}
}  // namespace

// The port check on this machine, whatever it has: every line marked or
// indented under a mark, the exit status telling whether a problem was found.
TEST_F(CliTest, DoctorChecksThisMachinesPorts) {
  const CliResult text = RunCli({"doctor"});
  // Both results are accepted since the ports differ from machine to machine. Any other status
  // means that the check itself did not run.
  ASSERT_TRUE(text.status == 0 || text.status == 1) << text.status << text.err;
  ASSERT_FALSE(text.out.empty());
  // Holds in both directions: status 1 needs a problem mark in the text, and a problem mark needs
  // status 1.
  EXPECT_EQ(text.status == 1, text.out.find("[!!] ") != std::string::npos) << text.out;
  std::istringstream lines(text.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.rfind("[OK] ", 0) == 0 || line.rfind("[!!] ", 0) == 0 || line.rfind("     ", 0) == 0) << line;

  // A second, separate run, so its "ok" is compared with its own status and not with that of the
  // text run.
  const CliResult json = RunCli({"doctor", "--json"});
  ASSERT_TRUE(json.status == 0 || json.status == 1) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["ok"], json.status == 0);
  EXPECT_FALSE(parsed["findings"].empty());
}

TEST_F(CliTest, DoctorOnAPortThatIsNotThereFindsAProblem) {
  // A path inside the test's own directory, where no such file was created, so it is absent
  // whatever ports the machine has.
  const std::string absent = (dir / "ttyUSB-absent").string();
  // --port is accepted on either side of the subcommand, and both forms must check the same port.
  for (const auto& arguments : {std::vector<std::string>{"doctor", "--port", absent},
                                std::vector<std::string>{"--port", absent, "doctor"}}) {
    const CliResult result = RunCli(arguments);
    // Status 1, not 2: the arguments are fine, and the absent port is what the check found out.
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("[!!] "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(absent), std::string::npos) << result.out;
  }
}

// The language of the messages: `--lang` before or after the subcommand,
// else LC_ALL, LC_MESSAGES and LANG in that order; English for any locale
// that is not Russian.
TEST_F(CliTest, MessagesFollowLangThenTheLocale) {
  // A missing file gives an error whose whole text is known in both languages and which needs no
  // controller.
  const std::string missing = (dir / "none.ovp").string();
  const std::string russian = "orvanta-cli: " + missing + ": файл не найден\n";
  const std::string english = "orvanta-cli: " + missing + ": file not found\n";
  // The expected text is held by reference to one of the two strings above, so these must outlive
  // the table.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    const std::string& expected;
  };
  // The last two cases each set two variables that disagree: LC_MESSAGES wins over LANG, and so
  // does LC_ALL. The case before them shows --lang winning over the environment.
  const Case cases[] = {
      {{"--lang", "en", "show-config", missing}, {}, english},
      {{"show-config", missing, "--lang", "en"}, {}, english},
      {{"show-config", missing}, {"LANG=en_US.UTF-8"}, english},
      {{"show-config", missing}, {"LANG=C"}, english},
      {{"show-config", missing}, {"LANG=ru_RU.UTF-8"}, russian},
      {{"--lang", "ru", "show-config", missing}, {"LANG=en_US.UTF-8"}, russian},
      {{"show-config", missing}, {"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, russian},
      {{"show-config", missing}, {"LANG=ru_RU.UTF-8", "LC_ALL=en_US.UTF-8"}, english},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args, c.environment);
    SCOPED_TRACE(testing::PrintToString(c.args) + " " + testing::PrintToString(c.environment));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.expected);
  }
}

TEST_F(CliTest, EnglishPortFailureKeepsTheReasonAfterTheMessage) {
  const CliResult result = RunCli({"--lang", "en", "--port", "/dev/no-such-port", "status"});
  // A failed connection gives status 1, apart from the 2 of a usage error. Its message takes two
  // lines: the general statement first, then the reason with the device name.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "orvanta-cli: The selected COM port was not found or is busy.\nDevice /dev/no-such-port not found: the "
            "controller is not connected or the port name is wrong.\n");
}

TEST_F(CliTest, UnknownLanguageIsAUsageError) {
  ExpectUsageError(RunCli({"--lang", "de", "show-config", (dir / "none.ovp").string()}));
}
