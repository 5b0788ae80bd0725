#pragma once
// The left top of the calibration window: the connected controller's ID and
// the live reading of its chosen fuel sensor (list of sensors, level bar,
// "N=..."). It shows the samples the window's read loop hands it and keeps
// what they found; it never talks to the line itself.
#include <QWidget>

#include "calibration/sensor_poll.h"
#include "calibration/sensor_watch.h"
#include "diagnostics/status.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace orvanta::gui {

class FuelLevelBar;

class SensorReadingPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SensorReadingPanel(QWidget* parent = nullptr);

  // One read's result: a controller that has just answered fills the sensor
  // list, one that stopped answering greys the panel out.
  void TakeSample(const orvanta::SensorSample& sample);

  // The controller answers.
  bool Connected() const { return connected_; }
  // Its ID (0 before the first answer).
  int ControllerId() const { return controllerId_; }
  // The sensor chosen in the list, or -1.
  int Sensor() const;
  // The chosen sensor's raw reading in the last status, 0 when not connected.
  int RawReading() const;
  // Shows `sensor` as the chosen one (a table of this controller was
  // selected); no sensorChosen.
  void ShowSensor(int sensor);

 signals:
  // The user chose a sensor in the list.
  void sensorChosen(int sensor);
  // The reading shown; `live` when a connected controller's chosen sensor
  // gives it.
  void readingShown(int n, bool live);

 private:
  void OnSensorChosen();
  void ShowReading(int n);
  void SetEnabledControls(bool enabled);

  bool connected_ = false;
  int controllerId_ = 0;
  ControllerStatus lastStatus_{};
  SensorWatch watch_;

  QGroupBox* controllerGroup_ = nullptr;
  QLineEdit* idEdit_ = nullptr;
  QComboBox* sensorList_ = nullptr;
  FuelLevelBar* levelBar_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  QLabel* minLabel_ = nullptr;
  QLabel* readingText_ = nullptr;
};

}  // namespace orvanta::gui
