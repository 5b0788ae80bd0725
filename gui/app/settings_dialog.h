#pragma once
// "Установки": the serial port and whether the controller's GPRS connection
// is suspended while it is being configured.
#include <QDialog>
#include <string>

class QCheckBox;

namespace orvanta::gui {

class PortComboBox;
class SerialPortMonitor;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  // `extendedMode` is kept and changes nothing; `monitor` may be null.
  SettingsDialog(bool extendedMode, SerialPortMonitor* monitor, QWidget* parent = nullptr);

  void SetPort(const std::string& portName);
  // The chosen port (its stable name), or the typed path or "COMn".
  std::string Port() const;
  void SetStopGprs(bool on);
  bool StopGprs() const;

 public slots:
  // The dialog takes no notice of extended mode.
  void SetExtendedMode(bool on) { (void)on; }

 private:
  bool extendedMode_;
  PortComboBox* combo_;
  QCheckBox* stopGprs_;
};

}  // namespace orvanta::gui
