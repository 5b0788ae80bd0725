#pragma once
// "Новая таблица": the controller ID and the sensor of a new calibration table.
#include <QDialog>

class QComboBox;

namespace orvanta::gui {

class FilteredEdit;

class CalibrationTableDialog : public QDialog {
  Q_OBJECT
 public:
  // The ID shown "%04i" and the sensor 0..2 preselected.
  CalibrationTableDialog(int deviceId, int sensor, QWidget* parent = nullptr);

  // After "Добавить": the ID's leading digits and the sensor 0..2.
  int DeviceId() const;
  int Sensor() const;

 private:
  FilteredEdit* idEdit_;
  QComboBox* sensorList_;
};

}  // namespace orvanta::gui
