#pragma once
// Serial ports plugged in and out while the program runs: the system's
// device notices (udev's monitor on Linux, the registry's SERIALCOMM list on
// Windows) come through the event loop (no polling loop). Every port that
// appears is recorded for its settling time; windows that list ports refresh
// on portsChanged. Where ports cannot be watched (a container without device
// events) nothing is reported and lists are simply taken when a window opens.
#include <QObject>
#include <memory>

#include "shell/port_settle.h"

namespace orvanta::platform {
class PortWatcher;
}

namespace orvanta::gui {

class SerialPortMonitor : public QObject {
  Q_OBJECT
 public:
  // `settle` (not owned) records the ports that appear.
  explicit SerialPortMonitor(orvanta::PortSettle* settle, QObject* parent = nullptr);
  ~SerialPortMonitor() override;

  bool IsWatching() const;

 signals:
  // A serial device appeared or disappeared.
  void portsChanged();

 private:
  void OnDeviceEvent();

  std::unique_ptr<orvanta::platform::PortWatcher> watcher_;
  QObject* notifier_ = nullptr;
  orvanta::PortSettle* settle_;
};

}  // namespace orvanta::gui
