#pragma once
// Serial ports plugged in and out while the program runs: the kernel's
// device events come through udev's monitor on a socket notifier (no polling
// loop). Every port that appears is recorded for its settling time; windows
// that list ports refresh on PortsChanged. Without udev (another platform,
// a container without device events) nothing is reported and lists are
// simply taken when a window opens.
#include <QObject>
#include <memory>

#include "shell/port_settle.h"

class CSerialPortMonitor : public QObject {
  Q_OBJECT
 public:
  // `settle` (not owned) records the ports that appear.
  explicit CSerialPortMonitor(orvanta::CPortSettle* settle, QObject* parent = nullptr);
  ~CSerialPortMonitor() override;

  bool IsWatching() const;

 signals:
  // A serial device appeared or disappeared.
  void PortsChanged();

 private:
  void OnDeviceEvent();

  struct Udev;
  std::unique_ptr<Udev> udev_;
  orvanta::CPortSettle* settle_;
};
