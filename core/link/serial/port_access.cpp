/*
 * Turns the diagnosis of a port that cannot be opened into a Russian text for the user.
 * PortOpenFailureReason diagnoses the named port afresh and hands the result to
 * PortAccessReasonText, which picks the text by the kind of problem and falls back to a shorter
 * one when the owning group, the process or the error code is not known.
 */
#include "link/serial/port_access.h"

#include <cstring>

#include "link/serial/serial_device.h"
#include "text/user_language.h"

namespace orvanta {

using orvanta::text::UserFormat;

std::string PortAccessReasonText(const PortAccessDiagnosis& d) {
  switch (d.problem) {
    case PortProblem::kNone: return {};
    case PortProblem::kMissing:
      return UserFormat(OV_TEXT("Устройство %s не найдено: контроллер не подключен или порт назван неверно."),
                        d.path.c_str());
    case PortProblem::kPermission:
      if (d.group.empty()) return UserFormat(OV_TEXT("Нет прав на открытие %s."), d.path.c_str());
      // The group goes in twice: once for the sentence, once for the command the user can copy.
      return UserFormat(OV_TEXT("Нет прав на открытие %s: устройство принадлежит группе %s. Добавьте себя в эту "
                                "группу командой \"sudo usermod -aG %s $USER\" и войдите в систему заново."),
                        d.path.c_str(), d.group.c_str(), d.group.c_str());
    case PortProblem::kBusy:
      if (d.pid == 0) return UserFormat(OV_TEXT("Порт %s занят другой программой."), d.path.c_str());
      // A process can be known by its number alone; "?" then stands for its name.
      return UserFormat(OV_TEXT("Порт %s занят программой %s (процесс %s)."), d.path.c_str(),
                        d.process.empty() ? "?" : d.process.c_str(), std::to_string(d.pid).c_str());
    case PortProblem::kOther:
      if (d.systemError)
        return UserFormat(OV_TEXT("Не удалось открыть %s: %s."), d.path.c_str(), std::strerror(d.systemError));
      return UserFormat(OV_TEXT("Не удалось открыть %s."), d.path.c_str());
  }
  return {};
}

std::string PortOpenFailureReason(const std::string& portName) {
  return PortAccessReasonText(DiagnosePortAccess(portName));
}

}  // namespace orvanta
