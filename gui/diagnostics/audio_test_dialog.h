#pragma once
// The audio test dialog "Тестирование аудио": a melody with a volume, and a
// test call to a number. The opener carries the tests out.
#include <QDialog>
#include <QString>

class QComboBox;

namespace orvanta::gui {

class FilteredEdit;

class AudioTestDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AudioTestDialog(QWidget* parent = nullptr);

  QComboBox* MelodyCombo() const { return melody_; }
  QComboBox* VolumeCombo() const { return volume_; }
  FilteredEdit* NumberEdit() const { return number_; }

 signals:
  // kind 0: play melody `melodyCode` (volume * 100 + melody number);
  // kind 1: test call to `phone`. The opener carries the test out.
  void melodyTestRequested(int melodyCode);
  void testCallRequested(const QString& number);

 private:
  void OnPlay();
  void OnDial();

  QComboBox* melody_;
  QComboBox* volume_;
  FilteredEdit* number_;
};

}  // namespace orvanta::gui
