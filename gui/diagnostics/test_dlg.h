#pragma once
// The diagnostics window. (Skeleton: the window comes with its own change.)
#include <QDialog>
#include <QString>
#include <optional>

#include "link/serial/serial_port.h"
#include "settings/time_of_day.h"

class CTestDlg : public QDialog {
  Q_OBJECT
 public:
  // `voiceVolume`: the voice page's volume setting; `stopGprs`: the
  // program's StopGPRSmode.
  CTestDlg(CSerialPort& port, bool extendedMode, int voiceVolume, bool stopGprs, QWidget* parent = nullptr);

  // Before running: the viewer's time settings and the last test-call number.
  void SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias);
  void SetLastPhone(const QString& phone);
  // After running: the test-call number as the user left it.
  QString Phone() const;

 public slots:
  // The main window's extended mode changed while the window is open.
  void UM_EXTENDED_MODE(bool on);

 signals:
  // Relayed from the report viewer this window opens.
  void UM_TIME_SETTINGS(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);

 private:
  CSerialPort& port_;
  QString phone_;
};
