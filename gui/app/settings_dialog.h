#pragma once
// "Установки": the serial port, whether the controller's GPRS connection is
// suspended while it is being configured, and where the map's tiles come
// from.
#include <QDialog>
#include <string>

#include "maps/tile_source_choice.h"

class QCheckBox;

namespace orvanta::gui {

class MapSettingsBox;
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
  void SetMapSettings(const maps::MapSettings& values);
  maps::MapSettings MapSettings() const;

 public slots:
  // The dialog takes no notice of extended mode.
  void SetExtendedMode(bool on) { (void)on; }

 private:
  bool extendedMode_;
  PortComboBox* combo_;
  QCheckBox* stopGprs_;
  MapSettingsBox* map_;
};

}  // namespace orvanta::gui
