/*
 * Words a failed port open for the user, in the user's language. PortFailureNotice gets its reason
 * from PortOpenFailureReason, which lets ExplainPortOpenError complete the bare error and
 * PortAccessReasonText turn the diagnosis into a sentence. Nothing is kept between calls.
 */
#include "link/serial/port_access.h"

#include <cstring>

#include "link/serial/link_observer.h"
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
      // The advice below needs a group name for its usermod command, so without one only the
      // refusal is told.
      if (d.group.empty()) return UserFormat(OV_TEXT("Нет прав на открытие %s."), d.path.c_str());
      return UserFormat(OV_TEXT("Нет прав на открытие %s: устройство принадлежит группе %s. Добавьте себя в эту "
                                "группу командой \"sudo usermod -aG %s $USER\" и войдите в систему заново."),
                        d.path.c_str(), d.group.c_str(), d.group.c_str());
    case PortProblem::kBusy:
      if (d.pid == 0) return UserFormat(OV_TEXT("Порт %s занят другой программой."), d.path.c_str());
      // The pid is passed as text to fit the %s in the format; an empty process name shows as "?".
      return UserFormat(OV_TEXT("Порт %s занят программой %s (процесс %s)."), d.path.c_str(),
                        d.process.empty() ? "?" : d.process.c_str(), std::to_string(d.pid).c_str());
    case PortProblem::kNotSerial:
      return UserFormat(OV_TEXT("%s — не последовательный порт (это файл или другое устройство). Выберите "
                                "COM-порт контроллера."),
                        d.path.c_str());
    case PortProblem::kOther:
      // strerror(0) would describe a success, so without an errno the sentence names only the
      // path.
      if (d.systemError)
        return UserFormat(OV_TEXT("Не удалось открыть %s: %s."), d.path.c_str(), std::strerror(d.systemError));
      return UserFormat(OV_TEXT("Не удалось открыть %s."), d.path.c_str());
  }
  return {};
}

std::string PortOpenFailureReason(const std::string& portName, const PortOpenError& error) {
  return PortAccessReasonText(ExplainPortOpenError(portName, error));
}

std::string PortFailureNotice(const std::string& portName, const PortOpenError& error) {
  const std::string reason = PortOpenFailureReason(portName, error);
  // Decided by the kind passed in, not by the wording. With kOther and EIO, the general busy text
  // comes first and the strerror sentence follows on the next line; an empty reason leaves the
  // general text alone, without a trailing newline.
  const bool known = error.problem != PortProblem::kNone && error.problem != PortProblem::kOther;
  if (known) return reason;
  const std::string unknown = orvanta::text::UserText(kTextPortBusy);
  return reason.empty() ? unknown : unknown + "\n" + reason;
}

}  // namespace orvanta
