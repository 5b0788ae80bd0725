// orvanta-cli provision and journal as a technician's script runs them,
// against simulated controllers: result lines, exit statuses, the journal's
// listing and CSV, and the inputs refused before any controller is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "common/run_cli.h"
#include "common/temp_dir.h"
#include "firmware/firmware_image.h"
#include "production_line.h"
#include "profiles/profile_file.h"
#include "sim/pty_host.h"

using namespace orvanta;

namespace {

using testutil::CliResult;
using testutil::RunCli;

// Runs the command line tool as a separate program against simulated controllers that this process
// hosts. A test starts units, passes their ports as arguments, and then checks three things: the
// tool's output and exit status, the files it left in the temporary directory, and the state
// inside the simulators, read through Inspect.
class ProvisionCli : public testing::Test {
 protected:
  testutil::TempDir dir;
  std::vector<std::unique_ptr<orvanta::sim::PtyHost>> hosts;
  std::string profile = (dir / "fleet.ovp").string();
  std::string journal = (dir / "production.sqlite").string();

  // The profile differs from a fresh simulated unit in two fields, the server port and the logging
  // distance; the field counts of 2 expected below rest on that.
  void SetUp() override {
    ASSERT_EQ(orvanta::WriteProfileFile(profile, testutil::FleetConfig()),
              orvanta::WriteOutcome::kWritten);
  }
  void TearDown() override {
    // A test may already have stopped a host itself, as the one that swaps units on a port does,
    // so Stop can be called twice on the same host.
    for (auto& host : hosts) host->Stop();
  }
  // A running unit's port.
  std::string Unit(const std::string& imei, orvanta::sim::Options options = {}) {
    options.imei = imei;
    options.reports = 0;
    hosts.push_back(std::make_unique<orvanta::sim::PtyHost>(options));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(hosts.back()->Start());
    return hosts.back()->DevicePath();
  }
  std::string Secret(const char* name, const std::string& text) {
    const auto path = dir / name;
    // The text ends in a line break, as an editor would leave it, and the break must not count as
    // part of the password.
    testutil::WriteAll(path, text + "\n");
    ::chmod(path.c_str(), 0600);
    return path.string();
  }
  // The user's own ORVANTA_PASSWORD must not decide the tests.
  static CliResult Run(const std::vector<std::string>& args, std::vector<std::string> environment = {}) {
    environment.push_back("ORVANTA_PASSWORD=");
    return RunCli(args, environment);
  }
  // Counts line breaks, so a last line without one would not be counted.
  static size_t Lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }
};

// Ports are served in the order given, which decides the IDs: the first port gets 1040, the second
// 1041. Result lines go to standard output and progress to standard error, so a script can read
// the results alone.
TEST_F(ProvisionCli, EveryPortGetsItsUnitAndTheJournalListsAndExportsThem) {
  const std::string a = Unit("356789012345601"), b = Unit("356789012345602");
  const CliResult run =
      Run({"provision", "--profile", profile, "--ids", "1040-1049", "--journal", journal, "--port", a, "--port", b});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ID 1040, IMEI 356789012345601: настроен, ПО m07.12 p03.05, проверен\n"
            "ID 1041, IMEI 356789012345602: настроен, ПО m07.12 p03.05, проверен\n"
            "Контроллеров: 2, успешно: 2, с ошибкой: 0.\n");
  // Two fields differ because FleetConfig changes exactly two of the factory values.
  EXPECT_NE(run.err.find("  конфигурация: выполнено (записано и проверено, отличалось полей: 2)\n"), std::string::npos);
  EXPECT_NE(run.err.find("Отключите контроллер.\n"), std::string::npos);

  const CliResult list = Run({"journal", "--journal", journal});
  EXPECT_EQ(list.status, 0) << list.err;
  ASSERT_EQ(Lines(list.out), 2u) << list.out;
  // The 21 characters are the four-digit ID, a tab, the 15-digit IMEI and a tab; the times after
  // them vary from run to run and are left out.
  EXPECT_EQ(list.out.substr(0, 21), "1040\t356789012345601\t");
  EXPECT_NE(list.out.find("\tdone\n1041\t356789012345602\t"), std::string::npos);

  const std::string csv = (dir / "journal.csv").string();
  const CliResult exported = Run({"journal", "--journal", journal, "--csv", csv});
  EXPECT_EQ(exported.status, 0) << exported.err;
  const std::string text = testutil::ReadAll(csv);
  EXPECT_EQ(Lines(text), 1u + 2 * 4) << text;  // the header, four steps a unit
  // A simulated unit starts with ID 4, so the step's detail tells the old ID and the new one. The
  // empty field after the range is the firmware file, as the run was given none.
  EXPECT_NE(text.find(",1040-1049,,id,done,ID 4 -> 1041,"), std::string::npos) << text;
}

// ORVANTA_HOME points the program at the temporary directory, which keeps the test away from the
// user's real journal. Both commands must find the same file without being told its path.
TEST_F(ProvisionCli, TheDefaultJournalLivesInTheDataDirectoryForItsOwnerAlone) {
  const std::string a = Unit("356789012345601");
  const std::vector<std::string> home{"ORVANTA_HOME=" + dir.path().string()};
  EXPECT_EQ(Run({"provision", "--profile", profile, "--port", a}, home).status, 0);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "production.sqlite").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Without --ids the unit keeps its own ID.
  EXPECT_EQ(Run({"journal"}, home).out.substr(0, 2), "4\t");
}

// The second unit has a password other than the one given, so it fails at the access step. It is
// named by its port, as its IMEI is not known at that point, and it uses up no ID: the third unit
// gets 8, not 9. One failure is enough for exit status 1, though the other two succeeded.
TEST_F(ProvisionCli, AFailedUnitMakesTheExitStatusOneAndTheNextUnitIsStillDone) {
  orvanta::sim::Options locked;
  locked.password = "right";
  orvanta::sim::Options other;
  other.password = "wrong";
  const std::string a = Unit("356789012345601", locked), b = Unit("356789012345602", other),
                    c = Unit("356789012345603", locked);
  const CliResult run = Run({"provision", "--profile", profile, "--ids", "7-9", "--journal", journal,
                             "--password-file", Secret("current", "right"), "--new-password-file",
                             Secret("new", "fleet"), "--port", a, "--port", b, "--port", c});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out,
            "ID 7, IMEI 356789012345601: настроен, ПО m07.12 p03.05, проверен\n"
            "порт " + b + ": шаг \"доступ\" не выполнен: контроллер не принял пароль\n"
            "ID 8, IMEI 356789012345603: настроен, ПО m07.12 p03.05, проверен\n"
            "Контроллеров: 3, успешно: 2, с ошибкой: 1.\n");
  // The new password opens the first unit now.
  const CliResult identify = Run({"--port", a, "identify"}, {"ORVANTA_PASSWORD=fleet"});
  EXPECT_EQ(identify.status, 0) << identify.err;
  EXPECT_EQ(identify.out, "Контроллер \"Орванта\", ID=7. Версия ПО: m07.12 p03.05 (GPS)\n");
}

// The dry run names the ID the unit would get, but the simulator still holds 4 afterwards and the
// journal lists no unit.
TEST_F(ProvisionCli, ADryRunListsTheFieldsAndTheIdAndChangesNothing) {
  const std::string a = Unit("356789012345601");
  const CliResult run =
      Run({"provision", "--profile", profile, "--ids", "1040-1049", "--journal", journal, "--dry-run", "--port", a});
  EXPECT_EQ(run.status, 0) << run.err;
  // Only the first line is compared whole; the differing fields follow it, one a line, and one of
  // them is looked for below.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "ID 1040, IMEI 356789012345601: пробный прогон, полей к записи: 2");
  EXPECT_NE(run.out.find("\nlogDistance: "), std::string::npos) << run.out;
  EXPECT_EQ(hosts[0]->Inspect([](const auto& c) { return c.Id(); }), 4);
  EXPECT_EQ(Run({"journal", "--journal", journal}).out, "");
}

// Two ports are given but the count is 1, so the output is one unit's line and the summary. The
// second unit still has its starting ID 4, which shows that it was not configured.
TEST_F(ProvisionCli, CountEndsTheRunAfterThatManyUnits) {
  const std::string a = Unit("356789012345601"), b = Unit("356789012345602");
  const CliResult run = Run({"provision", "--profile", profile, "--ids", "1-9", "--journal", journal, "--count", "1",
                             "--port", a, "--port", b});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out), 2u) << run.out;
  EXPECT_EQ(hosts[1]->Inspect([](const auto& c) { return c.Id(); }), 4);
}

TEST_F(ProvisionCli, ANamedPortIsAskedForTheNextControllerOnceItsUnitWasTakenAway) {
  const std::string a = Unit("356789012345601"), b = Unit("356789012345602");
  // A USB adapter that stays plugged in, with a behind it first.
  const auto adapter = dir / "ttyUSB0";
  // The link stands for the adapter: its path stays the same while the controller behind it
  // changes.
  std::filesystem::create_symlink(a, adapter);
  // The run blocks until its second unit is done, so it goes on another thread while this one
  // swaps the units.
  auto run = std::async(std::launch::async, [&] {
    return Run({"provision", "--profile", profile, "--ids", "1040-1049", "--journal", journal, "--count", "2",
                "--port", adapter.string()});
  });
  // Once a has its ID and the run has asked after it again (it is still
  // there), a is taken away and b connected in its place.
  const auto statusRequests = [&] {
    return hosts[0]->Inspect([](const auto& c) { return c.Count().itemsByCode[kCodeStatus]; });
  };
  // Zero means the unit has not been seen with its ID yet. Once its ID is 1040, the number of
  // status requests so far is kept here, and a higher number later means that the run has asked
  // again.
  uint32_t seen = 0;
  // Waiting on the future doubles as the 20 ms pause between polls, and ends the loop if the run
  // finishes early, so a failing run cannot hang the test here.
  while (run.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (seen == 0 && hosts[0]->Inspect([](const auto& c) { return c.Id(); }) == 1040) seen = statusRequests();
    if (seen != 0 && statusRequests() > seen) break;
  }
  // The first unit is stopped before the link moves, so the run finds it gone before the second
  // one answers on the same path.
  hosts[0]->Stop();
  std::filesystem::remove(adapter);
  std::filesystem::create_symlink(b, adapter);
  const CliResult result = run.get();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID 1040, IMEI 356789012345601: настроен, ПО m07.12 p03.05, проверен\n"
            "ID 1041, IMEI 356789012345602: настроен, ПО m07.12 p03.05, проверен\n"
            "Контроллеров: 2, успешно: 2, с ошибкой: 0.\n");
  // The request to disconnect must be followed directly by the notice that the controller on this
  // port is gone, with the link's path as the port's name and not its target.
  EXPECT_NE(result.err.find("Отключите контроллер.\nКонтроллер на порту " + adapter.string() + " отключен.\n"),
            std::string::npos)
      << result.err;
}

// Bad inputs are usage errors before any port is opened; none of them
// creates the journal.
TEST_F(ProvisionCli, BadInputsAreRefusedBeforeAnyController) {
  // A profile is as long as DeviceConfig, 164 bytes, so 100 bytes are refused for their length
  // alone.
  testutil::WriteAll(dir / "short.ovp", std::string(100, '\0'));
  testutil::WriteAll(dir / "random.ovp", testutil::RandomProfileBytes());
  const std::vector<uint8_t> image(20 * 128, 1);
  auto firmware = MakeFirmwareImage(0x070C0305u, 760000000u, image);
  // The image is well formed until one of its bytes is inverted, so it is the digest check that
  // has to refuse it.
  firmware[200] ^= 0xFF;  // the digest no longer matches
  testutil::WriteAll(dir / "damaged.prg", std::string(firmware.begin(), firmware.end()));
  // Secret would set 0600. This file is written by hand to be readable by others, and the error
  // must tell the user the command that mends it.
  testutil::WriteAll(dir / "open-password", "secret\n");
  ::chmod((dir / "open-password").c_str(), 0644);
  // No controller is behind this port, so a case that got past the input checks would not end in
  // the expected message.
  const std::string port = "/dev/null";
  // Each message is a piece that standard error must contain: the option or file at fault, or for
  // the random profile a field with its value and allowed range.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"provision", "--port", port}, "--profile is required"},
      {{"provision", "--profile", (dir / "none.ovp").string(), "--port", port}, "none.ovp"},
      {{"provision", "--profile", (dir / "short.ovp").string(), "--port", port}, "short.ovp"},
      // A profile the pages cannot hold is not spread to a batch of units.
      {{"provision", "--profile", (dir / "random.ovp").string(), "--port", port}, "\nhwMode.navSystem: 3 (0-2)"},
      {{"provision", "--profile", profile, "--ids", "9-1", "--port", port}, "--ids"},
      {{"provision", "--profile", profile, "--ids", "1-70000", "--port", port}, "--ids"},
      {{"provision", "--profile", profile, "--firmware", (dir / "damaged.prg").string(), "--port", port},
       "damaged.prg"},
      {{"--password", "secret", "provision", "--profile", profile, "--port", port}, "--password-file"},
      {{"provision", "--profile", profile, "--password-file", (dir / "open-password").string(), "--port", port},
       "chmod 600"},
      {{"provision", "--profile", profile, "--count", "0", "--port", port}, "--count"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // Every case names the same journal, so the single check after the loop covers them all.
    args.insert(args.end(), {"--journal", journal});
    const CliResult o = Run(args);
    // Status 2 marks refused input, apart from the 1 that a run with a failed unit returns.
    EXPECT_EQ(o.status, 2) << c.message << ": " << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// Both a missing file and one that is no database end in status 2, and for the second the message
// has to name the file.
TEST_F(ProvisionCli, TheJournalCommandRefusesWhatIsNoJournal) {
  EXPECT_EQ(Run({"journal", "--journal", (dir / "none.sqlite").string()}).status, 2);
  testutil::WriteAll(dir / "text.sqlite", std::string(2048, 'x'));
  const CliResult o = Run({"journal", "--journal", (dir / "text.sqlite").string()});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("text.sqlite"), std::string::npos) << o.err;
}

}  // namespace
