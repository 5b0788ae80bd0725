#pragma once
// The port choice of the start and settings dialogs: the serial ports present
// (their short name and USB description), refreshed when a device is plugged
// in or out, plus whatever the user types (a device path or "COMn").
#include <QComboBox>
#include <string>
#include <vector>

#include "link/serial/port_list.h"

namespace orvanta::gui {

class SerialPortMonitor;

class PortComboBox : public QComboBox {
  Q_OBJECT
 public:
  // `monitor` (may be null) tells when to list the ports again.
  explicit PortComboBox(SerialPortMonitor* monitor, QWidget* parent = nullptr);

  // Shows `portName` as the choice (listed or not).
  void SetPort(const std::string& portName);
  // The port chosen: a listed port by its stable name, else the typed entry.
  std::string Port() const;

 signals:
  // The user picked another entry or finished typing one.
  void portChosen();

 public slots:
  // Lists the ports present again, keeping the choice.
  void Refresh();

 private:
  int IndexOfPort(const std::string& portName) const;

  std::vector<SerialPortInfo> ports_;
};

}  // namespace orvanta::gui
