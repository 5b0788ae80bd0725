#pragma once
// "Добавить значение": one point of a calibration table, the litres at a
// reading. The reading may also be given as the sensor's own count "КОН:".
#include <QDialog>

namespace orvanta::gui {

class FilteredEdit;

class CalibrationPointDialog : public QDialog {
  Q_OBJECT
 public:
  CalibrationPointDialog(int reading, double litres, QWidget* parent = nullptr);

  // After "Добавить": the reading's leading digits, and the litres (a point
  // or a comma as the decimal separator).
  int Reading() const;
  double Litres() const;

 private:
  FilteredEdit* litresEdit_;
  FilteredEdit* readingEdit_;
  FilteredEdit* konEdit_;
};

}  // namespace orvanta::gui
