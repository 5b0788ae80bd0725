// Why a port cannot be opened, as the user is told on the line after
// "Выбранный COM-порт не найден или занят.".
#include "link/serial/port_access.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/pty_peer.h"
#include "session/controller_session.h"

using namespace orvanta;

namespace {

TEST(PortAccess, MissingDeviceIsNamed) {
  const PortAccessDiagnosis d = DiagnosePortAccess("/dev/orvanta-no-such-port");
  EXPECT_EQ(d.problem, PortProblem::kMissing);
  EXPECT_EQ(PortOpenFailureReason("/dev/orvanta-no-such-port"),
            "Устройство /dev/orvanta-no-such-port не найдено: контроллер не подключен или порт назван неверно.");
}

// A port another program holds is busy, and the holder is named when the
// system shows it; once free, nothing is wrong with it.
TEST(PortAccess, HeldPortNamesItsHolder) {
  PtyPeer peer;
  orvanta::ControllerSession holder;
  ASSERT_TRUE(holder.Open(peer.Path()));
  const PortAccessDiagnosis busy = DiagnosePortAccess(peer.Path());
  EXPECT_EQ(busy.problem, PortProblem::kBusy);
  EXPECT_EQ(busy.pid, long(::getpid()));
  EXPECT_FALSE(busy.process.empty());
  EXPECT_EQ(PortAccessReasonText(busy), "Порт " + peer.Path() + " занят программой " + busy.process +
                                            " (процесс " + std::to_string(::getpid()) + ").");
  holder.Close();
  EXPECT_EQ(DiagnosePortAccess(peer.Path()).problem, PortProblem::kNone);
  EXPECT_EQ(PortOpenFailureReason(peer.Path()), "");
}

TEST(PortAccess, ReasonTextsInTheUsersTerms) {
  PortAccessDiagnosis d;
  d.path = "/dev/ttyUSB0";
  d.problem = PortProblem::kPermission;
  d.group = "dialout";
  EXPECT_EQ(PortAccessReasonText(d),
            "Нет прав на открытие /dev/ttyUSB0: устройство принадлежит группе dialout. Добавьте себя в эту "
            "группу командой \"sudo usermod -aG dialout $USER\" и войдите в систему заново.");
  d.problem = PortProblem::kBusy;
  EXPECT_EQ(PortAccessReasonText(d), "Порт /dev/ttyUSB0 занят другой программой.");
  d.problem = PortProblem::kNone;
  EXPECT_EQ(PortAccessReasonText(d), "");
}

}  // namespace
