#pragma once
// The audio test dialog. (Skeleton: the window comes with its own change.)
#include <QDialog>
#include <QString>

class CSoundTestDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSoundTestDlg(QWidget* parent = nullptr);

 signals:
  // kind 0: play melody `melodyCode` (volume * 100 + melody number);
  // kind 1: test call to `phone`. The opener carries the test out.
  void UM_VOICE_TEST(int kind, int melodyCode, QString phone);
};
