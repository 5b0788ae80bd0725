#pragma once
// The report viewer "Просмотр отчетов". (Skeleton: the window comes with its
// own change.)
#include <QDialog>
#include <optional>

#include "link/serial/serial_port.h"
#include "settings/time_of_day.h"

class CReportDlg : public QDialog {
  Q_OBJECT
 public:
  CReportDlg(CSerialPort& port, QWidget* parent = nullptr);

  // The time display mode (+-1..+-3) and the manual offset, before running.
  void SetTimeSettings(int timeParam, const std::optional<orvanta::TimeOfDay>& timeBias);

 signals:
  // The user chose another time display; the opener stores and saves it.
  void UM_TIME_SETTINGS(int timeParam, std::optional<orvanta::TimeOfDay> timeBias);

 private:
  CSerialPort& port_;
};
