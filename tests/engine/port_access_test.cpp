// Why a port cannot be opened, as the serial device finds it and the user is
// told: on the line after "Выбранный COM-порт не найден или занят." (the
// command line), or in its place when the cause is known (the windows).
#include "link/serial/port_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "common/temp_dir.h"
#include "common/terminal_program.h"
#include "engine/pty_peer.h"
#include "link/serial/serial_device.h"
#include "session/controller_session.h"

using namespace orvanta;

namespace {

struct OpenCase {
  const char* label;
  std::function<std::string(const testutil::TempDir&, const PtyPeer&)> setUp;  // the port to open
  PortProblem problem;
};

// The serial device's open and the diagnosis tell the same causes apart.
TEST(PortAccess, EachKindOfPortThatDoesNotOpenIsToldApart) {
  const OpenCase cases[] = {
      {"free pseudo-terminal", [](auto&, const PtyPeer& p) { return p.Path(); }, PortProblem::kNone},
      {"no such device", [](auto& dir, auto&) { return (dir / "ttyUSB9").string(); }, PortProblem::kMissing},
      {"a path under a file",
       [](auto& dir, auto&) {
         testutil::WriteAll(dir / "file", "x");
         return (dir / "file" / "tty").string();
       },
       PortProblem::kMissing},
      {"a regular file",
       [](auto& dir, auto&) {
         testutil::WriteAll(dir / "profile.ovp", std::string(164, '\0'));
         return (dir / "profile.ovp").string();
       },
       PortProblem::kNotSerial},
      {"a folder", [](auto& dir, auto&) { return dir.path().string(); }, PortProblem::kNotSerial},
      {"the null device", [](auto&, auto&) { return std::string("/dev/null"); }, PortProblem::kNotSerial},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.label);
    testutil::TempDir dir;
    PtyPeer peer;
    const std::string port = c.setUp(dir, peer);
    const auto device = MakeSerialDevice();
    EXPECT_EQ(device->Open(port, {}), c.problem == PortProblem::kNone);
    EXPECT_EQ(device->LastOpenError().problem, c.problem);
    device->Close();
    EXPECT_EQ(DiagnosePortAccess(port).problem, c.problem);
  }
}

// A port another program holds is busy, whether that program marked it
// exclusive (TIOCEXCL: most terminal programs) or this program's lock holds
// it; the holder is named when the system shows it. Once free, it opens.
TEST(PortAccess, HeldPortIsBusyAndNamesItsHolder) {
  PtyPeer peer;
  {
    testutil::TerminalProgram terminal(peer.Path());
    ASSERT_TRUE(terminal.Holds());
    const auto device = MakeSerialDevice();
    EXPECT_FALSE(device->Open(peer.Path(), {}));
    EXPECT_EQ(device->LastOpenError().problem, PortProblem::kBusy);
  }
  {
    orvanta::ControllerSession holder;
    ASSERT_TRUE(holder.Open(peer.Path()));
    orvanta::ControllerSession second;
    EXPECT_FALSE(second.Open(peer.Path()));
    EXPECT_EQ(second.LastOpenError().problem, PortProblem::kBusy);
    const PortAccessDiagnosis busy = ExplainPortOpenError(peer.Path(), second.LastOpenError());
    EXPECT_EQ(busy.pid, long(::getpid()));
    EXPECT_FALSE(busy.process.empty());
    EXPECT_EQ(PortOpenFailureReason(peer.Path(), second.LastOpenError()),
              "Порт " + peer.Path() + " занят программой " + busy.process + " (процесс " +
                  std::to_string(::getpid()) + ").");
  }
  // A program that has the port open without marking it leaves it to us.
  testutil::TerminalProgram monitor(peer.Path(), false);
  orvanta::ControllerSession session;
  EXPECT_TRUE(session.Open(peer.Path()));
  EXPECT_EQ(session.LastOpenError().problem, PortProblem::kNone);
}

// The session keeps what the last open met, for the windows to tell later.
TEST(PortAccess, SessionKeepsTheLastOpensError) {
  testutil::TempDir dir;
  PtyPeer peer;
  orvanta::ControllerSession session;
  EXPECT_FALSE(session.Open((dir / "gone").string()));
  EXPECT_EQ(session.LastOpenError().problem, PortProblem::kMissing);
  EXPECT_TRUE(session.Open(peer.Path()));
  EXPECT_EQ(session.LastOpenError().problem, PortProblem::kNone);
}

TEST(PortAccess, ReasonTextsInTheUsersTerms) {
  PortAccessDiagnosis d;
  d.path = "/dev/ttyUSB0";
  d.problem = PortProblem::kMissing;
  EXPECT_EQ(PortAccessReasonText(d),
            "Устройство /dev/ttyUSB0 не найдено: контроллер не подключен или порт назван неверно.");
  d.problem = PortProblem::kPermission;
  d.group = "dialout";
  EXPECT_EQ(PortAccessReasonText(d),
            "Нет прав на открытие /dev/ttyUSB0: устройство принадлежит группе dialout. Добавьте себя в эту "
            "группу командой \"sudo usermod -aG dialout $USER\" и войдите в систему заново.");
  d.problem = PortProblem::kBusy;
  EXPECT_EQ(PortAccessReasonText(d), "Порт /dev/ttyUSB0 занят другой программой.");
  d.problem = PortProblem::kNotSerial;
  EXPECT_EQ(PortAccessReasonText(d),
            "/dev/ttyUSB0 — не последовательный порт (это файл или другое устройство). Выберите COM-порт "
            "контроллера.");
  d.problem = PortProblem::kNone;
  EXPECT_EQ(PortAccessReasonText(d), "");
}

// The windows' notice: a known cause in its own words instead of the old
// text; the old text stays where the cause is not known.
TEST(PortAccess, NoticeTellsAKnownCauseInItsOwnWords) {
  testutil::TempDir dir;
  const std::string gone = (dir / "ttyUSB9").string();
  EXPECT_EQ(PortFailureNotice(gone, {PortProblem::kMissing, ENOENT}),
            "Устройство " + gone + " не найдено: контроллер не подключен или порт назван неверно.");
  EXPECT_EQ(PortFailureNotice("/dev/ttyS0", {PortProblem::kNotSerial, ENOTTY}).rfind("/dev/ttyS0 — не последовательный порт", 0),
            0u);
  EXPECT_EQ(PortFailureNotice("/dev/ttyS0", {PortProblem::kOther, EIO}),
            "Выбранный COM-порт не найден или занят.\nНе удалось открыть /dev/ttyS0: " + std::string(std::strerror(EIO)) +
                ".");
  EXPECT_EQ(PortFailureNotice("/dev/ttyS0", {}), "Выбранный COM-порт не найден или занят.");
}

}  // namespace
