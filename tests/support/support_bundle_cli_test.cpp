// orvanta-cli support-bundle against the simulated controller: every file
// of the bundle listed, readable and the same as what the other commands
// write; no secret in any of them; a bundle without a controller.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/text_fields.h"
#include "e2e/cli_fixture.h"
#include "link/security.h"
#include "profiles/profile_file.h"
#include "support/zip_reader.h"

using namespace orvanta;

namespace {
using testutil::CliResult;
using testutil::Content;
using testutil::Names;
using testutil::ReadZip;

// Runs the support-bundle command as a user would and opens the ZIP file it leaves.
// StartWithSecrets first puts a known password, SIM PIN and internet password into a simulated
// controller through the CLI's own read-config and write-config. One test then compares the
// bundle's files with the output of the sibling commands, and another searches each file for the
// secrets in several forms. The last two cover a controller that cannot be reached and an output
// path that cannot be written.
constexpr const char* kPassword = "Kq7#pWz";
constexpr const char* kSimPin = "73914682";
constexpr const char* kInternetPassword = "NetPw93xq";

// The order counts, since the tests compare this list with the names as they stand in the ZIP.
const std::vector<std::string> kWithController = {
    "README.txt",       "program.txt",       "port-check.txt",    "exchange-log.txt", "controller.txt",
    "diagnostics.json", "configuration.ovp", "configuration.txt", "reports.csv",      "reports.gpx"};
const std::vector<std::string> kWithoutController = {"README.txt", "program.txt", "port-check.txt",
                                                     "exchange-log.txt"};

std::string RunCommand(const std::string& command) {
  std::string output;
  // If the shell cannot be started the output stays empty, and the caller's line counts then fail.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // Reads to the end of the output before pclose, so the command is not cut off while still
    // writing. The result of pclose is 0 only when the command itself exited with 0.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  return output;
}

// Counts line ends, so a last line without one is not included.
size_t Lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

// The JSON library keeps an object's keys sorted, so comparing two of these lists compares which
// fields exist and not the order they were printed in.
std::vector<std::string> Keys(const nlohmann::json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

class SupportBundleCli : public CliOnSimulator {
 protected:
  // Goes with each Run against the protected controller, which would otherwise have no password to
  // work with.
  std::vector<std::string> environment = {std::string("ORVANTA_PASSWORD=") + kPassword};

  // A password-protected controller whose configuration holds a SIM PIN and
  // an internet password.
  void StartWithSecrets() {
    orvanta::sim::Options options;
    options.password = kPassword;
    Start(options);
    // Starts from the controller's own profile, so only the two secrets differ when it is written
    // back. The file c.ovp stays in place and later serves as the reference for what the
    // controller holds.
    ASSERT_EQ(Run({"read-config", File("c.ovp")}, environment).status, 0);
    DeviceConfig config{};
    ASSERT_TRUE(orvanta::ReadProfileFile(File("c.ovp"), &config));
    ASSERT_TRUE(SetSimPin(&config, kSimPin));
    ASSERT_TRUE(SetText(&config, GprsTextField::Password, kInternetPassword));
    ASSERT_EQ(orvanta::WriteProfileFile(File("c.ovp"), config), orvanta::WriteOutcome::kWritten);
    ASSERT_EQ(Run({"write-config", File("c.ovp")}, environment).status, 0);
  }
  // Puts one bundle entry into a file of its own, because show-config and gpsbabel read from a
  // path.
  std::string Extract(const testutil::ZipEntries& entries, const std::string& name) {
    const std::string path = File(name.c_str());
    testutil::WriteAll(path, Content(entries, name));
    return path;
  }
};

TEST_F(SupportBundleCli, EveryFileIsThereReadableAndAsTheOtherCommandsWriteIt) {
  StartWithSecrets();
  const CliResult made = Run({"support-bundle", File("bundle.zip")}, environment);
  ASSERT_EQ(made.status, 0) << made.err;
  struct stat info {};
  ASSERT_EQ(::stat(File("bundle.zip").c_str(), &info), 0);
  // Readable and writable by the owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const auto bundle = ReadZip(File("bundle.zip"));
  ASSERT_EQ(Names(bundle), kWithController);
  const std::string& readme = Content(bundle, "README.txt");
  for (const std::string& name : kWithController) {
    // The README lists the other files but not itself.
    if (name != "README.txt") {
      EXPECT_NE(readme.find("  " + name + "\n"), std::string::npos) << name;
    }
  }
  EXPECT_NE(Content(bundle, "program.txt").find("orvanta-cli 0.1\n"), std::string::npos);
  EXPECT_NE(Content(bundle, "controller.txt").find("ID=4. Версия ПО: m07.12 p03.05 (GPS)"), std::string::npos);

  // The status and statistics with the fields `status --json` and `stats --json` print.
  const auto diagnostics = nlohmann::json::parse(Content(bundle, "diagnostics.json"));
  EXPECT_EQ(diagnostics["controllerId"], 4);
  // Only the field names are compared, because this is a second request and values such as the
  // clock may have moved on since the bundle was made.
  EXPECT_EQ(Keys(diagnostics["status"]), Keys(nlohmann::json::parse(Run({"status", "--json"}, environment).out)));
  EXPECT_EQ(Keys(diagnostics["stats"]), Keys(nlohmann::json::parse(Run({"stats", "--json"}, environment).out)));

  // The configuration as show-config shows the controller's own profile;
  // the profile inside without its secrets.
  EXPECT_EQ(Content(bundle, "configuration.txt"), testutil::RunCli({"show-config", File("c.ovp")}).out);
  // The profile must still load after its secrets are taken out; they then read as not set,
  // although c.ovp has both.
  const CliResult profile = testutil::RunCli({"show-config", Extract(bundle, "configuration.ovp")});
  ASSERT_EQ(profile.status, 0);
  EXPECT_NE(profile.out.find("\npassword: not set\n"), std::string::npos);
  EXPECT_NE(profile.out.find("\nsimPin: not set\n"), std::string::npos);

  // The last 1000 reports as the reports command exports them, and a GPX
  // track a mapping tool reads.
  ASSERT_EQ(Run({"reports", "--last", "1000", "--format", "csv", "--out", File("r.csv")}, environment).status, 0);
  ASSERT_EQ(Run({"reports", "--last", "1000", "--format", "gpx", "--out", File("r.gpx")}, environment).status, 0);
  EXPECT_EQ(Content(bundle, "reports.csv"), testutil::ReadAll(File("r.csv")));
  EXPECT_EQ(Content(bundle, "reports.gpx"), testutil::ReadAll(File("r.gpx")));
  const std::string points =
      RunCommand("TZ=UTC gpsbabel -t -i gpx -f '" + Extract(bundle, "reports.gpx") + "' -o unicsv -F - 2>&1");
  // Error messages are part of `points` through 2>&1, so a complaint from gpsbabel also upsets the
  // count.
  EXPECT_EQ(Lines(points), Lines(Content(bundle, "reports.csv")));  // a header and one line per report
  // Without this, two nearly empty exports would agree and pass.
  EXPECT_GT(Lines(points), 900u);

  // The exchange log: every exchange of the command, in the documented format.
  const std::string& log = Content(bundle, "exchange-log.txt");
  EXPECT_GE(Lines(log), 4u);  // status, statistics, configuration, report blocks
  EXPECT_NE(log.find(" answered codes=4 names=status attempt=1 "), std::string::npos) << log;
  EXPECT_NE(log.find(" names=report-block "), std::string::npos) << log;

  // The port check as the doctor prints it.
  const std::string& check = Content(bundle, "port-check.txt");
  std::istringstream lines(check);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.rfind("[OK] ", 0) == 0 || line.rfind("[!!] ", 0) == 0 || line.rfind("     ", 0) == 0) << line;
}

TEST_F(SupportBundleCli, NoSecretInAnyFile) {
  StartWithSecrets();
  ASSERT_EQ(Run({"support-bundle", File("bundle.zip")}, environment).status, 0);
  std::vector<std::string> secrets = {kPassword, kSimPin, kInternetPassword};
  DeviceConfig stored{};  // the PIN as the record stores it
  ASSERT_TRUE(SetSimPin(&stored, kSimPin));
  // Built with an explicit length, since the stored form is binary and may contain zero bytes.
  secrets.emplace_back(reinterpret_cast<const char*>(&stored.simPin), sizeof stored.simPin);
  // The key made from the password would be as telling as the password itself, so it is searched
  // for as raw bytes and as hex text in both letter cases.
  uint8_t key[kKeySize];
  MakeKey(kPassword, key);
  secrets.emplace_back(reinterpret_cast<const char*>(key), sizeof key);
  for (const char* format : {"%02x", "%02X"}) {
    std::string hex;
    for (uint8_t b : key) {
      char digits[3];
      std::snprintf(digits, sizeof digits, format, b);
      hex += digits;
    }
    secrets.push_back(hex);
  }
  const auto bundle = ReadZip(File("bundle.zip"));
  // Makes sure the search below covers the full set of files and does not pass because some are
  // absent.
  ASSERT_EQ(bundle.size(), kWithController.size());
  for (const auto& [name, content] : bundle)
    for (const std::string& secret : secrets) EXPECT_EQ(content.find(secret), std::string::npos) << name;
}

// Without a controller the bundle holds what the program knows, and says why.
TEST_F(SupportBundleCli, ABundleWithoutAController) {
  orvanta::sim::Options silent;
  // Every request goes unanswered.
  silent.silentEvery = 1;
  Start(silent);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Expected both on the error output and in the README.
    const char* reason;
    // Lines in the exchange log: none when no port could be opened, three when the silent
    // controller is tried and each attempt times out.
    size_t exchanges;
  };
  const std::vector<Case> cases = {
      {"no port", {"support-bundle", File("none.zip")}, "порт не указан (--port)", 0},
      {"no such port", {"--port", File("ttyUSB-absent"), "support-bundle", File("absent.zip")}, "не открывается", 0},
      {"silent controller", {"--port", host->DevicePath(), "support-bundle", File("silent.zip")}, "не отвечает", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called directly and not through the fixture's Run, as each case decides for itself whether a
    // port is given.
    const CliResult made = testutil::RunCli(c.args, {"ORVANTA_PASSWORD="});
    // A bundle without controller data still counts as success.
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.err.find(c.reason), std::string::npos) << made.err;
    // The output path has to stay the last argument of each case.
    const auto bundle = ReadZip(c.args.back());
    ASSERT_EQ(Names(bundle), kWithoutController);
    const std::string& readme = Content(bundle, "README.txt");
    EXPECT_NE(readme.find("No controller data"), std::string::npos) << readme;
    EXPECT_NE(readme.find(c.reason), std::string::npos) << readme;
    const std::string& log = Content(bundle, "exchange-log.txt");
    EXPECT_EQ(Lines(log), c.exchanges) << log;
    size_t timeouts = 0;
    for (size_t at = 0; (at = log.find(" timeout codes=4 ", at)) != std::string::npos; ++at) ++timeouts;
    // As many timeouts as lines, so the log holds nothing else.
    EXPECT_EQ(timeouts, c.exchanges) << log;
    EXPECT_FALSE(Content(bundle, "port-check.txt").empty());
  }
}

TEST_F(SupportBundleCli, ABundleThatCannotBeWrittenFails) {
  const CliResult made = testutil::RunCli({"support-bundle", File("no/such/dir/bundle.zip")});
  // Status 1 is a failed write, while 2 below is a wrong command line.
  EXPECT_EQ(made.status, 1);
  EXPECT_NE(made.err.find("no/such/dir/bundle.zip"), std::string::npos) << made.err;
  EXPECT_EQ(testutil::RunCli({"support-bundle"}).status, 2);  // no OUT
}

}  // namespace
