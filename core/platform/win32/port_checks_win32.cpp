// The port check on Windows: the COM ports of the registry and whether each
// opens. The system does not tell which program holds a port, and the
// Linux services that take adapters away do not exist here.
#include "doctor/port_checks.h"
#include "doctor/user_text_format.h"
#include "link/serial/port_access.h"
#include "link/serial/port_list.h"
#include "link/serial/serial_device.h"
#include "text/user_language.h"

namespace orvanta::doctor {
namespace {

// Turns the state of the serial ports into findings for the user, each problem paired with advice.
// Every listed port is really opened for a moment, without sharing, and the outcome picks the
// text. The chosen port is tried as well when the list lacks it, so a missing or mistyped name
// gets its own answer.
Finding PortFinding(const std::string& port, const std::string& description) {
  const std::string name = description.empty() ? port : port + " (" + description + ")";
  switch (DiagnosePortAccess(port).problem) {
    case PortProblem::kNone: return Fine(FormatUserText(OV_TEXT("Порт {} открывается."), {name}));
    case PortProblem::kMissing:
      return Problem(FormatUserText(OV_TEXT("Порт {} не найден."), {name}),
                     FormatUserText(OV_TEXT("Подключите контроллер и проверьте имя порта.")));
    // A refused open gets the same advice as a busy port, because Windows reports a port held
    // elsewhere as an access error.
    case PortProblem::kBusy:
    case PortProblem::kPermission:
      return Problem(FormatUserText(OV_TEXT("Порт {} занят другой программой."), {name}),
                     FormatUserText(OV_TEXT("Закройте программу, которая держит порт (терминал, второй экземпляр orvanta-setup), и проверьте снова.")));
    case PortProblem::kNotSerial:
      return Problem(FormatUserText(OV_TEXT("{} — не последовательный порт."), {name}),
                     FormatUserText(OV_TEXT("Выберите COM-порт контроллера (его номер виден в диспетчере устройств).")));
    case PortProblem::kOther: break;
  }
  return Problem(FormatUserText(OV_TEXT("Порт {} не открывается."), {name}),
                 FormatUserText(OV_TEXT("Переподключите адаптер и проверьте его в диспетчере устройств.")));
}

}  // namespace

std::vector<Finding> RunPortChecks(const std::string& chosenPort) {
  std::vector<Finding> findings;
  const std::vector<SerialPortInfo> ports = ListSerialPorts();
  // An empty list does not end the check: with COM7 chosen the result has three findings, this
  // one, COM7's own and the closing note.
  if (ports.empty())
    findings.push_back(Problem(FormatUserText(OV_TEXT("Последовательные порты не найдены.")),
                               FormatUserText(OV_TEXT("Подключите контроллер кабелем USB и проверьте снова."))));
  // No choice counts as listed, so no port with an empty name is tried below.
  bool chosenListed = chosenPort.empty();
  for (const SerialPortInfo& port : ports) {
    // Compared as devices, not as text: "\\.\COM3" and "COM3" match, so the port is not reported
    // twice.
    chosenListed = chosenListed || SameSerialDevice(port.path, chosenPort);
    findings.push_back(PortFinding(port.path, port.description));
  }
  if (!chosenListed) findings.push_back(PortFinding(chosenPort, {}));
  findings.push_back(Fine(FormatUserText(OV_TEXT("Остальные проверки (права доступа, ModemManager, brltty) нужны только в Linux."))));
  return findings;
}

}  // namespace orvanta::doctor
