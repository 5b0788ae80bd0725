#pragma once
// "Добавить значение": one point of a calibration table, the litres at a
// reading. The reading may also be given as the sensor's own count "КОН:".
#include <QDialog>

class CAutoEdit;

class CTraceAddDlg : public QDialog {
  Q_OBJECT
 public:
  CTraceAddDlg(int reading, double litres, QWidget* parent = nullptr);

  // After "Добавить": the reading's leading digits, and the litres (a point
  // or a comma as the decimal separator).
  int Reading() const;
  double Litres() const;

 private:
  CAutoEdit* litresEdit_;
  CAutoEdit* readingEdit_;
  CAutoEdit* konEdit_;
};
