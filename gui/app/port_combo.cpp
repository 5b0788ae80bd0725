/*
 * Offers the serial ports as an editable list and turns the choice back into a port name. Each
 * item shows a readable text and carries a port name as its data, which is what IndexOfPort
 * searches and Port returns for a listed choice. Refresh rebuilds the items and puts the previous
 * choice back through SetPort, even when that port is no longer listed.
 */
#include "app/port_combo.h"

#include <QLineEdit>

#include "app/serial_port_monitor.h"
#include "shell/port_naming.h"

namespace orvanta::gui {

PortComboBox::PortComboBox(SerialPortMonitor* monitor, QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMinimumContentsLength(24);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(this, &QComboBox::activated, this, &PortComboBox::portChosen);
  connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the focus leaves an untouched field; the modified flag lets
    // only typed changes through, once each.
    if (lineEdit()->isModified()) {
      lineEdit()->setModified(false);
      emit portChosen();
    }
  });
  if (monitor) connect(monitor, &SerialPortMonitor::portsChanged, this, &PortComboBox::Refresh);
  Refresh();
}

int PortComboBox::IndexOfPort(const std::string& portName) const {
  // A listed device is found under its path and under its stable name.
  const std::string stable = orvanta::StablePortName(portName, ports_);
  for (int i = 0; i < count(); ++i) {
    const std::string port = itemData(i).toString().toStdString();
    if (port == portName || port == stable) return i;
  }
  return -1;
}

void PortComboBox::SetPort(const std::string& portName) {
  int index = IndexOfPort(portName);
  if (index < 0) {
    // A port that is not listed (absent now, a COM name, a pseudo-terminal)
    // is offered under its own name.
    addItem(QString::fromStdString(portName), QString::fromStdString(portName));
    index = count() - 1;
  }
  setCurrentIndex(index);
}

std::string PortComboBox::Port() const {
  const int index = currentIndex();
  // Typing can leave currentIndex on the old entry: with entry 2 chosen and COM3 typed over it,
  // the texts differ and the typed text is used.
  if (index >= 0 && currentText() == itemText(index)) return itemData(index).toString().toStdString();
  return orvanta::PortNameFromEntry(currentText().toStdString());
}

void PortComboBox::Refresh() {
  // Read before clear, which drops the items and the text that Port works from.
  const std::string chosen = Port();
  const QSignalBlocker quiet(this);
  clear();
  ports_ = ListSerialPorts();
  for (const SerialPortInfo& port : ports_)
    addItem(QString::fromStdString(orvanta::PortEntryText(port)),
            QString::fromStdString(orvanta::StablePortName(port.path, ports_)));
  if (!chosen.empty()) SetPort(chosen);
}

}  // namespace orvanta::gui
