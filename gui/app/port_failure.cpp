/*
 * Turns the error of a failed port open into text for the user, taking the wording from the port
 * access code and converting it for Qt.
 */
#include "app/port_failure.h"

#include <QCoreApplication>

#include "link/serial/port_access.h"
#include "shell/port_naming.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

QString PortFailureText(const std::string& portName, const PortOpenError& error) {
  const std::string reason = PortOpenFailureReason(portName, error);
  if (!reason.empty()) return CoreText(reason);
  // The open met no error the system named.
  return QCoreApplication::translate("PortFailure", "Не удалось открыть порт %1.").arg(QString::fromStdString(PortDisplayName(portName)));
}

QString PortFailureNotice(const std::string& portName, const PortOpenError& error) {
  // The orvanta:: prefix matters: this function bears the same name as the one it calls.
  return CoreText(orvanta::PortFailureNotice(portName, error));
}

}  // namespace orvanta::gui
