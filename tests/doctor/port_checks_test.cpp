// The Linux port checks on laid-out machines: the common reasons the program
// cannot reach its controller are each found and told with their remedy.
#include <gtest/gtest.h>

#include <algorithm>

#include "doctor/fake_machine.h"
#include "doctor/finding.h"
#include "platform/posix/linux_port_checks.h"

using namespace orvanta;

namespace {
using orvanta::doctor::Finding;
using orvanta::doctor::RunLinuxPortChecks;
using testutil::FakeMachine;

// The problems among the findings.
std::vector<Finding> Problems(const std::vector<Finding>& findings) {
  // The copies keep the order of the findings, which tests rely on when they read problems[0] or
  // problems[1] by index.
  std::vector<Finding> problems;
  std::copy_if(findings.begin(), findings.end(), std::back_inserter(problems), [](const Finding& f) { return !f.ok; });
  return problems;
}

// Gives one line per finding, good ones included, so a failed expectation shows everything the
// list held and not just the count that was wrong.
std::string Dump(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) text += (f.ok ? "[OK] " : "[!!] ") + f.text + " / " + f.advice + "\n";
  return text;
}

// Looks at good findings as well as problems, and in both the text and the advice, so a match
// alone does not say that something is wrong.
bool Mentions(const std::vector<Finding>& findings, const std::string& words) {
  return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
    return f.text.find(words) != std::string::npos || f.advice.find(words) != std::string::npos;
  });
}

// gtest builds a new fixture object for each test, so what one test writes to the machine or
// starts on it never reaches the next.
class PortChecksTest : public testing::Test {
 protected:
  // A CH340 adapter with its port, ModemManager kept away by the program's rule.
  void SetUp() override { machine.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0"); }

  FakeMachine machine;
};

TEST_F(PortChecksTest, AllGoodListsThePortWithItsAdapterAndFindsNoProblem) {
  // The view in the dialout group matters here: the same machine seen through View() yields the
  // permission problem that the next test expects.
  const auto findings = RunLinuxPortChecks(machine.ViewInDialout(), "");
  EXPECT_TRUE(Problems(findings).empty()) << Dump(findings);
  EXPECT_TRUE(Mentions(findings, "/dev/ttyUSB0: Maker USB Serial")) << Dump(findings);
}

TEST_F(PortChecksTest, NoPermissionNamesTheGroupAndTheCommand) {
  const auto problems = Problems(RunLinuxPortChecks(machine.View(), ""));
  // An assertion and not an expectation, because the lines below index problems[0], which would be
  // out of range on an empty list.
  ASSERT_EQ(problems.size(), 1u) << Dump(problems);
  EXPECT_NE(problems[0].text.find("/dev/ttyUSB0"), std::string::npos);
  EXPECT_NE(problems[0].text.find("dialout"), std::string::npos);
  EXPECT_NE(problems[0].advice.find("\"sudo usermod -aG dialout $USER\""), std::string::npos) << problems[0].advice;
}

TEST_F(PortChecksTest, AddedToTheGroupButNotLoggedInAgainSaysToLogInAgain) {
  // The dialout line carries the test process's own group id and lists ivan as a member, while
  // View() is still used instead of ViewInDialout(). The group file thus grants what the running
  // session does not have yet.
  machine.Write("/etc/group", "ivan:x:4243:\ndialout:x:" + std::to_string(::getgid()) + ":root,ivan\n");
  const auto problems = Problems(RunLinuxPortChecks(machine.View(), ""));
  ASSERT_EQ(problems.size(), 1u) << Dump(problems);
  // The usermod command would be wrong advice here, as the membership is already in the group
  // file. This is what tells the case apart from the one before.
  EXPECT_EQ(problems[0].advice.find("usermod"), std::string::npos) << problems[0].advice;
  EXPECT_NE(problems[0].text.find("dialout"), std::string::npos);
}

TEST_F(PortChecksTest, ModemManagerRunningGetsTheRuleWithTheAdaptersIds) {
  // The process alone makes the problem, since no udev rule is written on this machine. The next
  // test adds rules to the same setup.
  machine.AddProcess(77, "ModemManager");
  const auto problems = Problems(RunLinuxPortChecks(machine.ViewInDialout(), ""));
  ASSERT_EQ(problems.size(), 1u) << Dump(problems);
  EXPECT_NE(problems[0].text.find("1a86:7523"), std::string::npos);
  EXPECT_NE(problems[0].advice.find("/etc/udev/rules.d/99-orvanta.rules"), std::string::npos);
  // In udev syntax == compares and = assigns, so the two ids limit the rule to this adapter and
  // the last part sets the property. Mixing them up would change what the rule does.
  EXPECT_NE(problems[0].advice.find(
                "ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\""),
            std::string::npos)
      << problems[0].advice;
}

TEST_F(PortChecksTest, ModemManagerKeptAwayByARuleIsFine) {
  machine.AddProcess(77, "ModemManager");
  // Each case is one rules file. The ids match whatever the case of their hex digits (1A86 as well
  // as 1a86). A rule without ids counts under /etc but not under /usr/lib, and the last case shows
  // that a name not ending in .rules is passed over even when its content would do.
  const struct {
    const char* file;
    const char* rules;
    bool keptAway;
  } cases[] = {
      {"/etc/udev/rules.d/99-orvanta.rules",
       "ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", true},
      {"/etc/udev/rules.d/99-orvanta.rules",
       "ATTRS{idVendor}==\"1A86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", true},
      {"/usr/lib/udev/rules.d/77-mm.rules", "ENV{ID_VENDOR_ID}==\"1a86\", ENV{ID_MODEL_ID}==\"7523\", "
                                            "ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", true},
      {"/etc/udev/rules.d/99-orvanta.rules", "SUBSYSTEM==\"tty\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", true},
      // Someone else's adapter, a comment, a test rather than a setting, a
      // package's rule without ids (it sits in a section other lines limit).
      {"/etc/udev/rules.d/99-orvanta.rules",
       "ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", false},
      {"/etc/udev/rules.d/99-orvanta.rules",
       "# ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", false},
      {"/etc/udev/rules.d/99-orvanta.rules", "ENV{ID_MM_DEVICE_IGNORE}==\"1\", GOTO=\"end\"\n", false},
      {"/usr/lib/udev/rules.d/77-mm.rules", "ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", false},
      {"/etc/udev/rules.d/99-orvanta.txt",
       "ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"\n", false},
  };
  for (const auto& c : cases) {
    // A machine of its own for each case, or a rule written by an earlier case would stay and keep
    // ModemManager away in the later ones.
    FakeMachine other;
    other.AddUsbAdapter("1-2", "1a86", "7523", "USB Serial", "ttyUSB0");
    other.AddProcess(77, "ModemManager");
    other.Write(c.file, c.rules);
    const auto findings = RunLinuxPortChecks(other.ViewInDialout(), "");
    // Compares two truth values, so one line covers both directions: a rule that works must leave
    // no problem, and one that does not must leave at least one.
    EXPECT_EQ(Problems(findings).empty(), c.keptAway) << c.file << ": " << c.rules << Dump(findings);
  }
}

TEST_F(PortChecksTest, AdapterWithoutItsPortIsBlamedOnBrltty) {
  // Either sign of brltty is enough for the blame, its installed rules or its running process, so
  // the first two cases set one each.
  const struct {
    bool rulesInstalled;
    bool running;
    const char* expected;  // in the advice
  } cases[] = {
      {true, false, "sudo apt remove brltty"},
      {false, true, "sudo apt remove brltty"},
      {false, false, "dmesg"},  // no brltty: the adapter lost its port some other way
  };
  for (const auto& c : cases) {
    FakeMachine other;
    // The adapter is given no port name, and its device number 7 is the 007 of the USB node that
    // the brltty process holds open below.
    other.AddUsbAdapter("1-3", "1a86", "7523", "USB Serial", "", 7);
    if (c.rulesInstalled) other.Write("/usr/lib/udev/rules.d/85-brltty.rules", "# brltty\n");
    if (c.running) other.AddProcess(300, "brltty", {"/dev/bus/usb/001/007"});
    const auto problems = Problems(RunLinuxPortChecks(other.ViewInDialout(), ""));
    // No port at all, and the adapter that lost it.
    ASSERT_EQ(problems.size(), 2u) << Dump(problems);
    // Index 1 depends on the order of the findings: the missing port is told first, the adapter
    // second.
    EXPECT_NE(problems[1].text.find("1a86:7523"), std::string::npos) << problems[1].text;
    EXPECT_NE(problems[1].advice.find(c.expected), std::string::npos) << problems[1].advice;
  }
}

TEST_F(PortChecksTest, BrlttyInstalledWithTheAdaptersPortInPlaceIsFine) {
  // The same rules file that brings the blame in the test above; here the adapter still has
  // ttyUSB0, so it must not count.
  machine.Write("/usr/lib/udev/rules.d/85-brltty.rules", "# brltty\n");
  machine.AddUsbAdapter("1-4", "046d", "c52b", "Receiver");  // not a serial adapter: no port expected
  const auto findings = RunLinuxPortChecks(machine.ViewInDialout(), "");
  EXPECT_TRUE(Problems(findings).empty()) << Dump(findings);
}

TEST_F(PortChecksTest, PortHeldByAnotherProcessNamesIt) {
  // The terminal /dev/pts/3 is listed first, so the check has to look past a file that does not
  // matter to find the port among those the process holds.
  machine.AddProcess(555, "minicom", {"/dev/pts/3", "/dev/ttyUSB0"});
  // The full path, the by-id link and the bare name must all lead to the same ttyUSB0, and naming
  // it must not add a second problem to the one about the holder.
  for (const char* chosen : {"", "/dev/ttyUSB0", "/dev/serial/by-id/usb-Maker_1-2-if00-port0", "ttyUSB0"}) {
    const auto problems = Problems(RunLinuxPortChecks(machine.ViewInDialout(), chosen));
    ASSERT_EQ(problems.size(), 1u) << chosen << "\n" << Dump(problems);
    EXPECT_NE(problems[0].text.find("minicom"), std::string::npos) << problems[0].text;
    EXPECT_NE(problems[0].text.find("555"), std::string::npos) << problems[0].text;
    EXPECT_NE(problems[0].advice.find("kill 555"), std::string::npos) << problems[0].advice;
  }
}

TEST_F(PortChecksTest, PortHeldByThisProgramOrOnlyAnotherPortHeldIsFine) {
  // The second adapter gives minicom a port to hold that is not the chosen one, so its holder must
  // not be reported for ttyUSB0.
  machine.AddUsbAdapter("1-5", "0403", "6001", "FT232R", "ttyUSB1", 9);
  machine.AddProcess(100, "orvanta-setup", {"/dev/ttyUSB0"});  // the view's own process
  machine.AddProcess(555, "minicom", {"/dev/ttyUSB1"});
  const auto findings = RunLinuxPortChecks(machine.ViewInDialout(), "/dev/ttyUSB0");
  EXPECT_TRUE(Problems(findings).empty()) << Dump(findings);
}

TEST_F(PortChecksTest, BusyPortTheOpenReportsWithoutAHolderInProc) {
  auto view = machine.ViewInDialout();
  // Stands in for the real open and reports every path as busy, while no process on the machine
  // holds the port. The check must still report it, without a program or process id to name.
  view.tryOpen = [](const std::string& path) {
    PortAccessDiagnosis d;
    d.path = path;
    d.problem = PortProblem::kBusy;
    return d;
  };
  const auto problems = Problems(RunLinuxPortChecks(view, ""));
  ASSERT_EQ(problems.size(), 1u) << Dump(problems);
  EXPECT_NE(problems[0].text.find("/dev/ttyUSB0"), std::string::npos);
}

TEST_F(PortChecksTest, TheRealOpenOverrulesTheModeBits) {
  // An ACL may let the user in although the mode does not.
  auto view = machine.View();
  // Only the path is set, so the diagnosis keeps its default problem value, which the check must
  // take as an open that succeeded. Without this replacement View() gives the permission problem.
  view.tryOpen = [](const std::string& path) {
    PortAccessDiagnosis d;
    d.path = path;
    return d;
  };
  const auto findings = RunLinuxPortChecks(view, "");
  EXPECT_TRUE(Problems(findings).empty()) << Dump(findings);
}

// A file or a console named as the port is told as no serial port, not as a
// matter of permissions or holders.
TEST_F(PortChecksTest, ChosenNameThatIsNoSerialPortIsAProblem) {
  auto view = machine.ViewInDialout();
  view.tryOpen = [](const std::string& path) {
    PortAccessDiagnosis d;
    d.path = path;
    d.problem = PortProblem::kNotSerial;
    return d;
  };
  const auto problems = Problems(RunLinuxPortChecks(view, "/dev/ttyUSB0"));
  ASSERT_EQ(problems.size(), 1u) << Dump(problems);
  // The whole text is compared, not a part of it, so a change to the wording of this message has
  // to be made here too.
  EXPECT_EQ(problems[0].text, "/dev/ttyUSB0 — не последовательный порт.");
}

TEST_F(PortChecksTest, ChosenPortThatDoesNotExistIsAProblem) {
  // A missing device, a name in the Windows style and a by-id link that is not there. The text
  // must repeat the name as it was given, and the adapter's good ttyUSB0 must not hide the
  // problem.
  for (const char* chosen : {"/dev/ttyUSB7", "COM3", "/dev/serial/by-id/gone"}) {
    const auto problems = Problems(RunLinuxPortChecks(machine.ViewInDialout(), chosen));
    ASSERT_EQ(problems.size(), 1u) << chosen << "\n" << Dump(problems);
    EXPECT_NE(problems[0].text.find(chosen), std::string::npos) << problems[0].text;
  }
}

// The profiles of the data directory hold SIM PINs and internet passwords:
// a problem when the directory lets others through and a profile's mode
// lets them read it.
TEST_F(PortChecksTest, ProfilesOtherUsersMayReadAreAProblem) {
  // The modes are octal. A problem needs one class of users, group or others, that has execute on
  // the directory and read on the file. With 0711 and 0604 others have both; with 0701 and 0640
  // the group has only the read and others only the execute.
  struct Case {
    unsigned directoryMode;
    const char* file;
    unsigned fileMode;
    bool problem;
  };
  const std::vector<Case> cases = {
      {0755, "Грузовик.ovp", 0644, true},   // as earlier versions left them
      {0750, "Грузовик.ovp", 0640, true},   // the group may read
      {0711, "Грузовик.ovp", 0604, true},   // others may read it by name
      {0700, "Грузовик.ovp", 0644, false},  // the directory lets nobody through
      {0755, "Грузовик.ovp", 0600, false},  // as profiles are written now
      {0755, "orvanta.ini", 0644, false},   // no profile
      {0701, "Грузовик.ovp", 0640, false},  // the group may read but not pass; others pass but may not read
  };
  const std::filesystem::path data = "/home/ivan/.local/share/orvanta-setup";
  for (const Case& c : cases) {
    // The modes appear in decimal in the trace: 0755 is printed as 493 and 0644 as 420.
    SCOPED_TRACE(std::to_string(c.directoryMode) + " " + c.file + " " + std::to_string(c.fileMode));
    // The leading slash has to go, because joining an absolute path with / would drop the
    // machine's root and point at the real /home.
    const auto directory = machine.Root() / data.relative_path();
    // Clears the file of the case before, whose mode could otherwise cause a problem that this
    // case does not expect.
    std::filesystem::remove_all(directory);
    // Written first and given its modes afterwards, since chmod sets them exactly whatever the
    // umask made of the new file and directory.
    machine.Write(data / c.file, std::string(164, '\0'));
    ::chmod((directory / c.file).c_str(), c.fileMode);
    ::chmod(directory.c_str(), c.directoryMode);
    auto view = machine.ViewInDialout();
    // The path is given as the machine's user sees it, without the fake root, and the text and the
    // command in the advice must show it that way.
    view.dataDirectory = data;
    const auto problems = Problems(RunLinuxPortChecks(view, ""));
    // A failure here ends the whole test, so the cases after it are not run.
    ASSERT_EQ(problems.size(), c.problem ? 1u : 0u) << Dump(problems);
    if (!c.problem) continue;
    EXPECT_NE(problems[0].text.find(data.string()), std::string::npos) << problems[0].text;
    EXPECT_NE(problems[0].advice.find("\"chmod 700 " + data.string() + "\""), std::string::npos) << problems[0].advice;
  }
}

TEST(PortChecksWithoutSysTest, AbsentSysIsToldAndTheOtherChecksStillRun) {
  // No adapter is added, which is why these tests do not use the fixture: its SetUp would put one
  // on the machine.
  FakeMachine machine;
  machine.AddProcess(77, "ModemManager");
  const auto findings = RunLinuxPortChecks(machine.View(), "");
  const auto problems = Problems(findings);
  ASSERT_EQ(problems.size(), 1u) << Dump(findings);
  EXPECT_NE(problems[0].text.find("/sys"), std::string::npos);
  // Searches all the findings, because ModemManager and brltty are reported here as good ones: the
  // only problem is the one about /sys.
  EXPECT_TRUE(Mentions(findings, "ModemManager")) << Dump(findings);
  EXPECT_TRUE(Mentions(findings, "brltty")) << Dump(findings);
}

TEST(PortChecksWithoutSysTest, NoPortsAtAllIsAProblem) {
  FakeMachine machine;
  // An empty tty class directory makes /sys present but without ports, unlike the test above.
  // View() adds no permission problem, as there is no port to be refused.
  std::filesystem::create_directories(machine.Root() / "sys/class/tty");
  const auto problems = Problems(RunLinuxPortChecks(machine.View(), ""));
  ASSERT_EQ(problems.size(), 1u) << Dump(problems);
}

}  // namespace
