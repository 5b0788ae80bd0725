#include "app/port_failure.h"

#include <QCoreApplication>

#include "link/serial/port_access.h"
#include "shell/port_naming.h"
#include "widgets/core_text.h"

namespace orvanta::gui {

QString PortFailureText(const std::string& portName) {
  const std::string reason = PortOpenFailureReason(portName);
  if (!reason.empty()) return CoreText(reason);
  // It can be opened now: it failed a moment ago for a reason that is gone.
  return QCoreApplication::translate("PortFailure", "Не удалось открыть порт %1.").arg(QString::fromStdString(PortDisplayName(portName)));
}

}  // namespace orvanta::gui
