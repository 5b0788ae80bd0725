#include "app/port_failure.h"

#include "link/serial/port_access.h"
#include "shell/port_naming.h"

namespace orvanta::gui {

QString PortFailureText(const std::string& portName) {
  const std::string reason = PortOpenFailureReason(portName);
  if (!reason.empty()) return QString::fromStdString(reason);
  // It can be opened now: it failed a moment ago for a reason that is gone.
  return QString::fromUtf8("Не удалось открыть порт %1.").arg(QString::fromStdString(PortDisplayName(portName)));
}

}  // namespace orvanta::gui
