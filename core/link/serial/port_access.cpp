#include "link/serial/port_access.h"

#include <cstring>

#include "link/serial/serial_device.h"

std::string PortAccessReasonText(const PortAccessDiagnosis& d) {
  switch (d.problem) {
    case PortProblem::kNone: return {};
    case PortProblem::kMissing: return "Устройство " + d.path + " не найдено: контроллер не подключен или порт назван неверно.";
    case PortProblem::kPermission:
      if (d.group.empty()) return "Нет прав на открытие " + d.path + ".";
      return "Нет прав на открытие " + d.path + ": устройство принадлежит группе " + d.group +
             ". Добавьте себя в эту группу командой \"sudo usermod -aG " + d.group +
             " $USER\" и войдите в систему заново.";
    case PortProblem::kBusy:
      if (d.pid == 0) return "Порт " + d.path + " занят другой программой.";
      return "Порт " + d.path + " занят программой " + (d.process.empty() ? std::string("?") : d.process) +
             " (процесс " + std::to_string(d.pid) + ").";
    case PortProblem::kOther:
      return "Не удалось открыть " + d.path +
             (d.systemError ? std::string(": ") + std::strerror(d.systemError) : std::string()) + ".";
  }
  return {};
}

std::string PortOpenFailureReason(const std::string& portName) {
  return PortAccessReasonText(DiagnosePortAccess(portName));
}
